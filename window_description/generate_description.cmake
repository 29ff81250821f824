# Writes, from form1.json, form1_description.cpp (Form1Description(), see
# form1_description.h). A file that comes out the same is left untouched, so
# that nothing is rebuilt for nothing.
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

# A constexpr array of string_views from a JSON array of strings, defined in
# `definitions` under `name`.
function(string_array json name definitions)
  cpp_string_list("${json}" items)
  set(${definitions} "${${definitions}}constexpr std::string_view ${name}[] = {${items}};\n" PARENT_SCOPE)
endfunction()

function(generate_form1_description output)
  read_description(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json)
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
    json_member("${control}" description "" description)
    if(NOT description STREQUAL "")
      string_array("${description}" ${name}Description arrays)
      string(APPEND row ", .Description = ${name}Description")
    endif()
    foreach(event OnClick OnChange)
      string(SUBSTRING ${event} 2 -1 key)
      json_member("${control}" on${key} "" handler)
      if(NOT handler STREQUAL "")
        string(APPEND row ", .${event} = \"${handler}\"")
      endif()
    endforeach()
    if(DEFINED setting_of_${name})
      string(APPEND row ", .Setting = \"${setting_of_${name}}\"")
    endif()
    string(APPEND rows "    ${row}},\n")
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
// Written from window_description/form1.json by window_description/generate_description.cmake: edit those.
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
endfunction()
