# CLI11 and stb_image_write are headers alone, the same for every target
# (Debian's libcli11-dev and libstb-dev put them in /usr/include). A cross
# compiler must not search /usr/include as a whole, which holds this
# machine's C library, so the target `header_only` offers just these two
# folders, through links in the build folder: <CLI/CLI.hpp> and
# <stb/stb_image_write.h>. Elsewhere, point MUELLER_CLI11_DIR (the folder
# holding CLI/) or MUELLER_STB_DIR (the folder holding stb_image_write.h) at
# them if they are not found.
find_path(MUELLER_STB_DIR stb_image_write.h PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(header_only_dir ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_only_dir})
file(CREATE_LINK ${MUELLER_STB_DIR} ${header_only_dir}/stb COPY_ON_ERROR SYMBOLIC)
# CLI11 reads the renderer's options; the Python module alone has none.
if(NOT MUELLER_PYTHON_PACKAGE)
  find_path(MUELLER_CLI11_DIR CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${MUELLER_CLI11_DIR}/CLI ${header_only_dir}/CLI COPY_ON_ERROR SYMBOLIC)
endif()
add_library(header_only INTERFACE)
target_include_directories(header_only SYSTEM INTERFACE ${header_only_dir})
# nlohmann's JSON (nlohmann-json3-dev) reads the window's scenarios in the
# tests of the Windows window, which has no Qt to read them with.
if(MUELLER_WIN32_WINDOW)
  find_path(MUELLER_JSON_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${MUELLER_JSON_DIR}/nlohmann ${header_only_dir}/nlohmann COPY_ON_ERROR SYMBOLIC)
endif()
