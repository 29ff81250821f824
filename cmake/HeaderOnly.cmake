# CLI11 and stb (Debian's libcli11-dev and libstb-dev) are headers alone, the
# same for every target, in /usr/include. A cross compiler must not search
# /usr/include as a whole (it holds this machine's C library), so the
# target `header_only` offers just these two folders, through links in the
# build folder.
set(header_only_dir ${CMAKE_BINARY_DIR}/header-only)
foreach(library IN ITEMS CLI stb)
  find_path(MUELLER_${library}_PARENT ${library} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(MAKE_DIRECTORY ${header_only_dir})
  file(CREATE_LINK ${MUELLER_${library}_PARENT}/${library} ${header_only_dir}/${library} SYMBOLIC)
endforeach()
add_library(header_only INTERFACE)
target_include_directories(header_only SYSTEM INTERFACE ${header_only_dir})
