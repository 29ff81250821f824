# What the generators of window_description/ share: reading form1.json and writing C++.

set(MUELLER_DESCRIPTION ${CMAKE_CURRENT_LIST_DIR}/form1.json)

# Reads form1.json into `out`, and has the calling folder configured again
# whenever the description or the generator that reads it changes.
function(read_description generator out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${MUELLER_DESCRIPTION} ${generator} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  file(READ ${MUELLER_DESCRIPTION} json)
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

# The indices of a JSON array's items, as a list.
function(json_rows array out)
  string(JSON count LENGTH "${array}")
  set(rows "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      list(APPEND rows ${index})
    endforeach()
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The settings table of form1.json: the whole description into `json_out`,
# its "settings" into `settings_out` and the indices of their rows, as a
# list, into `rows_out`.
function(read_settings generator json_out settings_out rows_out)
  read_description(${generator} json)
  string(JSON settings GET "${json}" settings)
  json_rows("${settings}" rows)
  set(${json_out} "${json}" PARENT_SCOPE)
  set(${settings_out} "${settings}" PARENT_SCOPE)
  set(${rows_out} "${rows}" PARENT_SCOPE)
endfunction()

# The indices of the settings that scripts give by name: those with a
# "script" name.
function(script_rows settings out)
  string(JSON count LENGTH "${settings}")
  math(EXPR last "${count} - 1")
  set(rows "")
  foreach(index RANGE ${last})
    string(JSON script ERROR_VARIABLE none GET "${settings}" ${index} script)
    if(NOT none)
      list(APPEND rows ${index})
    endif()
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The kind of control that holds a setting: "edit", "radioGroup" or
# "spinEdit".
function(setting_kind json setting out)
  string(JSON name GET "${setting}" control)
  control_named("${json}" ${name} control)
  string(JSON kind GET "${control}" kind)
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The member of TWindowFields that holds a setting, into `member_out`, and
# its C++ type, into `type_out`: a field holds its text under its control's
# name ("Edit1"); a radio group its item's index and a spin edit its value,
# under the names of the properties that hold them ("RadioGroup1ItemIndex",
# "SpinEdit1Value").
function(setting_member json setting member_out type_out)
  string(JSON control GET "${setting}" control)
  setting_kind("${json}" "${setting}" kind)
  if(kind STREQUAL "edit")
    set(${member_out} ${control} PARENT_SCOPE)
    set(${type_out} std::string PARENT_SCOPE)
  elseif(kind STREQUAL "radioGroup")
    set(${member_out} ${control}ItemIndex PARENT_SCOPE)
    set(${type_out} std::int32_t PARENT_SCOPE)
  elseif(kind STREQUAL "spinEdit")
    set(${member_out} ${control}Value PARENT_SCOPE)
    set(${type_out} std::int32_t PARENT_SCOPE)
  else()
    string(JSON name GET "${setting}" setting)
    message(FATAL_ERROR "form1.json: the setting ${name} is held by ${control}, a ${kind}, which holds none")
  endif()
endfunction()

# A C++ string literal of a JSON string's value.
function(cpp_string value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The strings of a JSON array as C++ string literals with commas between.
function(cpp_string_list json out)
  string(JSON count LENGTH "${json}")
  set(items "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON item GET "${json}" ${index})
    cpp_string("${item}" item)
    list(APPEND items "${item}")
  endforeach()
  list(JOIN items ", " items)
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# The member of a JSON object, or `otherwise` where it has none.
function(json_member json key otherwise out)
  string(JSON value ERROR_VARIABLE missing GET "${json}" ${key})
  if(missing)
    set(value "${otherwise}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The control of the description named `name`.
function(control_named json name out)
  string(JSON controls GET "${json}" controls)
  string(JSON count LENGTH "${controls}")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON control GET "${controls}" ${index})
    string(JSON control_name GET "${control}" name)
    if(control_name STREQUAL name)
      set(${out} "${control}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "form1.json: a setting names the control ${name}, which the window does not have")
endfunction()

# A setting in one line of words: its meaning, unit and range ("width of
# the main line, in pixels; 1 or less draws a one-pixel line, more a bar",
# "grey of the fins, 0 black to 255 white"). Every face that describes a
# setting takes these words: the renderer's help and manual page from here,
# the Python module's documentation and the plugin's declarations from
# setting_words.json (generate_setting_words.cmake).
function(setting_words setting out)
  string(JSON words GET "${setting}" meaning)
  json_member("${setting}" unit "" unit)
  json_member("${setting}" range "" range)
  if(NOT unit STREQUAL "")
    string(APPEND words ", in ${unit}")
  endif()
  if(NOT range STREQUAL "" AND NOT unit STREQUAL "")
    string(APPEND words "; ${range}")
  elseif(NOT range STREQUAL "")
    string(APPEND words ", ${range}")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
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
