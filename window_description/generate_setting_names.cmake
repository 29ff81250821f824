# Writes, from the settings of form1.json, setting_names.h: the settings that
# scripts give by name (those with a "script" name), in the table's order, as
# the rows that setting_names/named_setting.h declares, and the words of each
# choice. A file that comes out the same is left untouched.
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

function(generate_setting_names header)
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings rows)
  script_rows("${settings}" rows)
  set(words "")
  set(fields "")
  set(choices "")
  set(values "")
  foreach(index IN LISTS rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON script GET "${setting}" script)
    string(JSON name GET "${setting}" setting)
    setting_kind("${json}" "${setting}" kind)
    setting_words("${setting}" description)
    cpp_string("${description}" description)
    set(entry "{\"${script}\", &TWindowFields::${name}, ${description}")
    if(kind STREQUAL "edit")
      string(APPEND fields "    ${entry}},\n")
    elseif(kind STREQUAL "radioGroup")
      string(JSON choice_words GET "${setting}" words)
      string(JSON choice_count LENGTH "${choice_words}")
      cpp_string_list("${choice_words}" choice_words)
      string(APPEND words
             "inline constexpr std::array<std::string_view, ${choice_count}> ${name}Words = {${choice_words}};\n")
      string(APPEND choices "    ${entry}, ${name}Words},\n")
    else()
      string(APPEND values "    ${entry}},\n")
    endif()
  endforeach()

  write_if_changed(${header} "\
// Written from window_description/form1.json by window_description/generate_setting_names.cmake: edit those.
#pragma once

#include \"named_setting.h\"

#include <array>
#include <string_view>

// clang-format off

// The words of each choice, in the order of its radio group's items.
${words}
// The fields, each set to the text that the window's field would hold.
inline constexpr TFieldSetting FieldSettings[] = {
${fields}};

// The choices of the radio groups, each by its words.
inline constexpr TChoiceSetting ChoiceSettings[] = {
${choices}};

// The spin edits' values.
inline constexpr TValueSetting ValueSettings[] = {
${values}};

// clang-format on
")
endfunction()
