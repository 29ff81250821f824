#pragma once

// Makes Qt describe the window and its own kinds of control to assistive
// technology as it describes its standard ones: the window as a frame, a
// spin edit as a spin button, a stimulus image as an image, a field with all
// its labels. Qt
// keeps the first description it makes of a control, so this must come
// before the controls exist; installing again changes nothing.
void InstallAccessibleInterfaces();
