# Writes, from form1.json, form1_description.cpp (Form1Description(), see
# form1_description.h) and window_defaults.h (each setting's default under
# its control's name, for the engine's TWindowFields). Files that come out
# the same are left untouched, so that nothing is rebuilt for nothing.

# A C++ string literal of a JSON string's value.
function(cpp_string value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The member of a JSON object, or `otherwise` where it has none.
function(json_member json key otherwise out)
  string(JSON value ERROR_VARIABLE missing GET "${json}" ${key})
  if(missing)
    set(value "${otherwise}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A constexpr array of string_views from a JSON array of strings, defined in
# `definitions` under `name`.
function(string_array json name definitions)
  string(JSON count LENGTH "${json}")
  set(items "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON item GET "${json}" ${index})
    cpp_string("${item}" item)
    list(APPEND items "${item}")
  endforeach()
  list(JOIN items ", " items)
  set(${definitions} "${${definitions}}constexpr std::string_view ${name}[] = {${items}};\n" PARENT_SCOPE)
endfunction()

function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

function(generate_form1_description json_path output)
  file(READ ${json_path} json)
  set(arrays "")

  # The setting that each control holds, by the control's name.
  string(JSON settings GET "${json}" settings)
  string(JSON count LENGTH "${settings}")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON control GET "${settings}" ${index} control)
    string(JSON setting_of_${control} GET "${settings}" ${index} setting)
  endforeach()

  string(JSON colours GET "${json}" colours)
  string(JSON controls GET "${json}" controls)
  string(JSON count LENGTH "${controls}")
  math(EXPR last "${count} - 1")
  set(rows "")
  foreach(index RANGE ${last})
    string(JSON control GET "${controls}" ${index})
    string(JSON kind GET "${control}" kind)
    string(JSON name GET "${control}" name)
    set(row "{.Kind = \"${kind}\", .Name = \"${name}\"")
    string(JSON left GET "${control}" bounds 0)
    string(JSON top GET "${control}" bounds 1)
    string(JSON width GET "${control}" bounds 2)
    string(JSON height GET "${control}" bounds 3)
    string(APPEND row ", .Bounds = {${left}, ${top}, ${width}, ${height}}")
    json_member("${control}" caption "" caption)
    if(NOT caption STREQUAL "")
      cpp_string("${caption}" caption)
      string(APPEND row ", .Caption = ${caption}")
    endif()
    json_member("${control}" tab "" tab)
    if(NOT tab STREQUAL "")
      string(APPEND row ", .Tab = ${tab}")
    endif()
    json_member("${control}" font "" font)
    if(NOT font STREQUAL "")
      string(JSON colour GET "${font}" colour)
      string(JSON rgb GET "${colours}" ${colour})
      string(SUBSTRING "${rgb}" 1 6 rgb)
      string(JSON size GET "${font}" height)
      string(APPEND row ", .Font = TFontDescription{0x${rgb}, ${size}}")
    endif()
    json_member("${control}" items "" items)
    if(NOT items STREQUAL "")
      string_array("${items}" ${name}Items arrays)
      string(APPEND row ", .Items = ${name}Items")
    endif()
    json_member("${control}" visible ON visible)
    if(NOT visible)
      string(APPEND row ", .Visible = false")
    endif()
    json_member("${control}" labels "" labels)
    if(NOT labels STREQUAL "")
      string_array("${labels}" ${name}Labels arrays)
      string(APPEND row ", .Labels = ${name}Labels")
    endif()
    json_member("${control}" unit "" unit)
    if(NOT unit STREQUAL "")
      string(APPEND row ", .Unit = \"${unit}\"")
    endif()
    json_member("${control}" hint "" hint)
    if(NOT hint STREQUAL "")
      string(APPEND row ", .Hint = \"${hint}\"")
    endif()
    if(DEFINED setting_of_${name})
      string(APPEND row ", .Setting = \"${setting_of_${name}}\"")
    endif()
    string(APPEND rows "    ${row}},\n")
  endforeach()

  string(JSON count LENGTH "${settings}")
  math(EXPR last "${count} - 1")
  set(defaults "")
  foreach(index RANGE ${last})
    string(JSON setting GET "${settings}" ${index})
    string(JSON control GET "${setting}" control)
    string(JSON type TYPE "${setting}" default)
    string(JSON default GET "${setting}" default)
    if(type STREQUAL "STRING")
      cpp_string("${default}" default)
      string(APPEND defaults "inline constexpr char ${control}[] = ${default};\n")
    else()
      string(APPEND defaults "inline constexpr std::int32_t ${control} = ${default};\n")
    endif()
  endforeach()

  string(JSON window GET "${json}" window)
  string(JSON window_name GET "${window}" name)
  string(JSON caption GET "${window}" caption)
  cpp_string("${caption}" caption)
  string(JSON left GET "${window}" position 0)
  string(JSON top GET "${window}" position 1)
  string(JSON width GET "${window}" clientSize 0)
  string(JSON height GET "${window}" clientSize 1)
  string(JSON text_height GET "${window}" textHeight)
  string(JSON first_repeat GET "${json}" spinRepeat firstMs)
  string(JSON repeat_interval GET "${json}" spinRepeat intervalMs)

  write_if_changed(${output}/form1_description.cpp "\
// Written from layout/form1.json by layout/generate_description.cmake: edit those.
#include \"form1_description.h\"

namespace {

// clang-format off
${arrays}
constexpr TControlDescription Controls[] = {
${rows}};

// clang-format on

constexpr TWindowDescription Window{
    .Name = \"${window_name}\", .Caption = ${caption},
    .Left = ${left}, .Top = ${top}, .ClientWidth = ${width}, .ClientHeight = ${height}, .TextHeight = ${text_height},
    .FirstRepeatMs = ${first_repeat}, .RepeatIntervalMs = ${repeat_interval},
    .Controls = Controls,
};

} // namespace

const TWindowDescription& Form1Description()
{
    return Window;
}
")
  write_if_changed(${output}/window_defaults.h "\
// Written from layout/form1.json by layout/generate_description.cmake: edit those.
#pragma once

#include <cstdint>

// Each setting's default, under the name of the control that holds it.
namespace WindowDefaults {
${defaults}} // namespace WindowDefaults
")
endfunction()
