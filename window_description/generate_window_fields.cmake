# Writes, from the settings of form1.json, the engine's window_fields.h:
# TWindowFields, with a member under each setting's control name that starts
# at the window's default, and an accessor under the setting's own name; and
# the fields by index, TextFields and NumberFields, which a front end that
# passes the fields one by one (the page) numbers them by, and which
# window_fields.json gives a script in the same order. A file that comes out
# the same is left untouched.
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

# The text fields and the numbers, each in the settings table's order, as
# lists of CONTROL:MEMBER ("Edit1:Edit1", "SpinEdit1:SpinEdit1Value"), into
# `texts_out` and `numbers_out`.
function(indexed_fields json settings rows texts_out numbers_out)
  set(texts "")
  set(numbers "")
  foreach(index IN LISTS rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON control GET "${setting}" control)
    setting_member("${json}" "${setting}" member type)
    if(type STREQUAL "std::string")
      list(APPEND texts ${control}:${member})
    else()
      list(APPEND numbers ${control}:${member})
    endif()
  endforeach()
  set(${texts_out} "${texts}" PARENT_SCOPE)
  set(${numbers_out} "${numbers}" PARENT_SCOPE)
endfunction()

function(generate_window_fields header)
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings rows)
  set(members "")
  set(accessors "")
  set(const_accessors "")
  foreach(index IN LISTS rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON name GET "${setting}" setting)
    string(JSON default GET "${setting}" default)
    setting_member("${json}" "${setting}" member type)
    if(type STREQUAL "std::string")
      cpp_string("${default}" default)
      set(const_type "const std::string&")
    else()
      set(const_type "${type}")
    endif()
    string(APPEND members "    ${type} ${member} = ${default};\n")
    string(APPEND accessors "    ${type}& ${name}() { return ${member}; }\n")
    string(APPEND const_accessors "    ${const_type} ${name}() const { return ${member}; }\n")
  endforeach()
  indexed_fields("${json}" "${settings}" "${rows}" texts numbers)
  foreach(list texts numbers)
    set(${list}_table "")
    foreach(entry IN LISTS ${list})
      string(REPLACE ":" ";" entry ${entry})
      list(GET entry 0 control)
      list(GET entry 1 member)
      string(APPEND ${list}_table "    {\"${control}\", &TWindowFields::${member}},\n")
    endforeach()
  endforeach()

  write_if_changed(${header} "\
// Written from window_description/form1.json by window_description/generate_window_fields.cmake: edit those.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// A member of TWindowFields under the name of the control that shows it.
template <typename Value>
struct TNamedField {
    std::string_view Control;
    Value TWindowFields::*Member;
};

// clang-format off

// The text fields and the numbers (an item index, a value), each in the
// settings table's order: an index into one of these names a field.
inline constexpr TNamedField<std::string> TextFields[] = {
${texts_table}};
inline constexpr TNamedField<std::int32_t> NumberFields[] = {
${numbers_table}};

// clang-format on
")
endfunction()

# Writes window_fields.json: the controls of TextFields and of NumberFields,
# in their order, for a script that passes the fields by index.
function(generate_field_order output)
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings rows)
  indexed_fields("${json}" "${settings}" "${rows}" texts numbers)
  foreach(list texts numbers)
    list(TRANSFORM ${list} REPLACE ":.*" "")
    list(JOIN ${list} "\", \"" ${list})
  endforeach()
  write_if_changed(${output} "{\"texts\": [\"${texts}\"], \"numbers\": [\"${numbers}\"]}\n")
endfunction()
