# Writes setting_words.json: each setting's meaning, unit and range in the
# words of setting_words() (read_description.cmake), under the setting's
# name ({"MainLineLength": "length of the main line, in pixels", ...}), for
# the faces whose generators are not CMake's: the Python module's
# documentation and the plugin's declarations. A file that comes out the
# same is left untouched.
include(${CMAKE_CURRENT_LIST_DIR}/read_description.cmake)

function(generate_setting_words output)
  read_settings(${CMAKE_CURRENT_FUNCTION_LIST_FILE} json settings rows)
  set(words "{}")
  foreach(index IN LISTS rows)
    string(JSON setting GET "${settings}" ${index})
    string(JSON name GET "${setting}" setting)
    setting_words("${setting}" text)
    # As a JSON string: a backslash or a quotation mark escaped.
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(JSON words SET "${words}" ${name} "\"${text}\"")
  endforeach()
  write_if_changed(${output} "${words}\n")
endfunction()
