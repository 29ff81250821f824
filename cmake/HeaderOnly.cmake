# CLI11 and stb are headers alone, the same for every target (Debian's
# libcli11-dev and libstb-dev put them in /usr/include). A cross compiler
# must not search /usr/include as a whole, which holds this machine's C
# library, so each is offered by a target of its own, `cli11_headers`
# (<CLI/CLI.hpp>) and `stb_headers` (<stb/stb_image_write.h>), through a
# link in the build folder. Elsewhere, point MUELLER_CLI11_DIR (the folder
# holding CLI/) or MUELLER_STB_DIR (the folder holding stb_image_write.h) at
# them if they are not found.
#
# Every build mode configures every library, but builds only what its front
# ends use: the window alone needs neither of these, so a missing one fails
# only the build of a target that uses it, with a message that says what to
# install.
set(header_only_dir ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_only_dir})

# The target `target` offering `folder` under the name `link` in the build
# folder, or a build that fails naming `header` and `package` (of the group
# `group` of scripts/install-deps, renderer unless given) where the folder
# was not found.
function(header_only_library target folder link header package)
  set(group renderer)
  if(ARGC GREATER 5)
    set(group ${ARGV5})
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${header_only_dir})
  if(folder)
    file(CREATE_LINK ${folder} ${header_only_dir}/${link} COPY_ON_ERROR SYMBOLIC)
  else()
    add_custom_target(${target}_missing
      COMMAND ${CMAKE_COMMAND} -E echo "${header} was not found: install ${package} (scripts/install-deps ${group})"
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
    add_dependencies(${target} ${target}_missing)
  endif()
endfunction()

find_path(MUELLER_STB_DIR stb_image_write.h PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH)
find_path(MUELLER_CLI11_DIR CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH)
if(MUELLER_CLI11_DIR)
  set(cli11_folder ${MUELLER_CLI11_DIR}/CLI)
endif()
header_only_library(stb_headers "${MUELLER_STB_DIR}" stb stb_image_write.h libstb-dev)
header_only_library(cli11_headers "${cli11_folder}" CLI CLI/CLI.hpp libcli11-dev)
# nlohmann's JSON reads the window's scenarios in the tests of the Windows
# window, which has no Qt to read them with.
find_path(MUELLER_JSON_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH)
if(MUELLER_JSON_DIR)
  set(json_folder ${MUELLER_JSON_DIR}/nlohmann)
endif()
header_only_library(json_headers "${json_folder}" nlohmann nlohmann/json.hpp nlohmann-json3-dev tests)
