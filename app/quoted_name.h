#pragma once

#include <string>
#include <string_view>

// A file name as the renderer's messages show it on a terminal, quoted as
// coreutils quotes names in its messages ('out.bmp', 'a'$'\n''b.bmp'): the
// name between single quotes, a quote in it as \', and what a terminal
// would act on or could not show (control characters, an escape sequence,
// bytes that are not UTF-8) as $'...' escapes, so that it neither reaches
// the terminal nor hides where the name ends. The result, pasted into a
// shell, names the same file.
std::string QuotedName(std::string_view name);
