# Writes, from the controls of form1.json, the members by which a window
# holds its controls, so that no window lists them by hand:
# - HEADER: the struct STRUCT with a pointer to each control under the
#   control's name, of the type that TYPES gives its kind (KIND=TYPE ...);
# - TABLE: STRUCT's members by the controls' names, in the description's
#   order, as the array Form1Members() that INCLUDE declares: a control that
#   shows a setting as TBound{member, the member of TWindowFields}, any
#   other as its member alone.
# A file that comes out the same is left untouched.
#
#   generate_form1_components(HEADER h STRUCT name TABLE cpp INCLUDE h TYPES KIND=TYPE...)
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

function(generate_form1_components)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "HEADER;STRUCT;TABLE;INCLUDE" "TYPES")
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings setting_rows)
  foreach(entry IN LISTS arg_TYPES)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 kind)
    list(GET entry 1 type_of_${kind})
    list(APPEND types ${type_of_${kind}})
  endforeach()
  list(REMOVE_DUPLICATES types)
  set(declarations "")
  foreach(type IN LISTS types)
    string(APPEND declarations "class ${type};\n")
  endforeach()

  # The member of TWindowFields that each control holds, by its name.
  foreach(index IN LISTS setting_rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON control GET "${setting}" control)
    setting_member("${json}" "${setting}" field_of_${control} type)
  endforeach()

  string(JSON controls GET "${json}" controls)
  json_rows("${controls}" control_rows)
  set(members "")
  set(rows "")
  foreach(index IN LISTS control_rows)
    string(JSON kind GET "${controls}" ${index} kind)
    string(JSON name GET "${controls}" ${index} name)
    if(NOT DEFINED type_of_${kind})
      message(FATAL_ERROR "form1.json: ${name} is a ${kind}, a kind of control that the window has no type for")
    endif()
    string(APPEND members "    ${type_of_${kind}}* ${name}{};\n")
    if(DEFINED field_of_${name})
      string(APPEND rows "    {\"${name}\", TBound{&${arg_STRUCT}::${name}, &TWindowFields::${field_of_${name}}}},\n")
    else()
      string(APPEND rows "    {\"${name}\", &${arg_STRUCT}::${name}},\n")
    endif()
  endforeach()

  write_if_changed(${arg_HEADER} "\
// Written from window_description/form1.json by window_description/generate_form1_components.cmake: edit those.
#pragma once

${declarations}
// The window's controls, each under its name in the window's description.
struct ${arg_STRUCT} {
${members}};
")
  write_if_changed(${arg_TABLE} "\
// Written from window_description/form1.json by window_description/generate_form1_components.cmake: edit those.
#include \"${arg_INCLUDE}\"

namespace {

// clang-format off
const TControlMember Members[] = {
${rows}};
// clang-format on

} // namespace

std::span<const TControlMember> Form1Members()
{
    return Members;
}
")
endfunction()
