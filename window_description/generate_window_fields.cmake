# Writes, from the settings of form1.json, the engine's window_fields.h:
# TWindowFields, with a member under each setting's control name that starts
# at the window's default, and an accessor under the setting's own name. A
# file that comes out the same is left untouched.
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

function(generate_window_fields header)
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings rows)
  set(members "")
  set(accessors "")
  set(const_accessors "")
  set(visits "")
  foreach(index IN LISTS rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON control GET "${setting}" control)
    string(JSON name GET "${setting}" setting)
    string(JSON default GET "${setting}" default)
    setting_kind("${json}" "${setting}" kind)
    if(kind STREQUAL "edit")
      string(APPEND visits "    visit(\"${control}\", \"${kind}\", &TWindowFields::${control});\n")
    elseif(kind STREQUAL "radioGroup")
      string(APPEND visits "    visit(\"${control}\", \"${kind}\", &TWindowFields::${control}ItemIndex);\n")
    elseif(kind STREQUAL "spinEdit")
      string(APPEND visits "    visit(\"${control}\", \"${kind}\", &TWindowFields::${control}Value);\n")
    endif()
    # A field holds its text; a radio group its item's index and a spin edit
    # its value, under the names of the properties that hold them.
    if(kind STREQUAL "edit")
      cpp_string("${default}" default)
      string(APPEND members "    std::string ${control} = ${default};\n")
      string(APPEND accessors "    std::string& ${name}() { return ${control}; }\n")
      string(APPEND const_accessors "    const std::string& ${name}() const { return ${control}; }\n")
      continue()
    elseif(kind STREQUAL "radioGroup")
      set(member ${control}ItemIndex)
    elseif(kind STREQUAL "spinEdit")
      set(member ${control}Value)
    else()
      message(FATAL_ERROR "form1.json: the setting ${name} is held by ${control}, a ${kind}, which holds none")
    endif()
    string(APPEND members "    std::int32_t ${member} = ${default};\n")
    string(APPEND accessors "    std::int32_t& ${name}() { return ${member}; }\n")
    string(APPEND const_accessors "    std::int32_t ${name}() const { return ${member}; }\n")
  endforeach()

  write_if_changed(${header} "\
// Written from window_description/form1.json by window_description/generate_window_fields.cmake: edit those.
#pragma once

#include <cstdint>
#include <string>

// What the drawings read from the window, as plain data: the texts of its
// fields exactly as they stand (UTF-8, untrimmed), the selected item of each
// radio group and the value of each spin edit, each under the name of its
// control. The window, the command-line renderer, the page and the Python
// module all fill one of these, so all draw the same way. The initial
// values are the window's defaults.
struct TWindowFields {
${members}
    // The same fields by what they hold, for code outside the window:
    // fields.FinAngle() = \"60\" rather than fields.Edit11 = \"60\".
${accessors}
${const_accessors}};

// Calls visit(control, kind, member) for each control that holds a setting,
// in the settings table's order: the control's name, its kind (edit,
// spinEdit, radioGroup) and its member of TWindowFields, for a window that
// reaches its controls by name.
template <typename Visit>
constexpr void VisitWindowFields(Visit&& visit)
{
${visits}}
")
endfunction()
