# Checks that every #include in src/, tests/, bench/ and fuzz/ points down
# the layers, never up, and that Qt is used only where a layer allows it.
#
#   cmake -DSOURCE_DIR=<repository> -DQT_INCLUDE_ROOT=<folder holding QtCore/, QtWidgets/, ...>
#         -P cmake/CheckLayers.cmake
#
# ctest runs it as the test "layers". A file's layer is the first folder
# below src/, tests/ (the same name), or bench/ and fuzz/ themselves. An
# include in quotes names either a layer's file ("document/collage.h") or a
# file beside the including one ("selection_fixture.h", "../imaging/x.h").

cmake_minimum_required(VERSION 3.25)

# The layers from the bottom up, each with its Qt level (none: no Qt at all;
# gui: Qt Core and Gui, no widgets; widgets: anything) and the layers it may
# include besides its own.
set(layer_table
  "base       none    "
  "imaging    none    base"
  "document   none    imaging base"
  "pipeline   none    document imaging base"
  "layout     none    pipeline document imaging base"
  "editing    none    pipeline document imaging base"
  "compose    gui     editing pipeline document imaging base"
  "output     gui     compose editing layout pipeline document imaging base"
  "download   gui     document imaging base"
  "ui         widgets compose editing layout pipeline document imaging base"
  "canvas     widgets ui compose editing layout pipeline document imaging base"
  "dialogs    widgets canvas ui output compose editing layout pipeline document imaging base"
  "app        widgets dialogs canvas ui download output compose editing layout pipeline document imaging base"
  "cli        gui     download output compose editing layout pipeline document imaging base"
  # Benchmarks measure the libraries without windows; fuzz targets call the
  # file readers.
  "bench      widgets canvas compose editing layout pipeline document imaging base"
  "fuzz       none    pipeline document imaging base")

foreach(row IN LISTS layer_table)
  string(STRIP "${row}" row)
  string(REGEX REPLACE " +" ";" fields "${row}")
  list(POP_FRONT fields name level)
  list(APPEND layers ${name})
  set(level_${name} ${level})
  set(uses_${name} ${name} ${fields})
endforeach()

# The Qt modules whose headers need Qt Widgets.
set(widget_modules QtWidgets QtPrintSupport)

# The Qt module of a header included in angle brackets, or "" when it is not Qt's.
function(qt_module_of header out)
  string(MAKE_C_IDENTIFIER "${header}" key)
  if(DEFINED qt_module_${key})
    set(${out} "${qt_module_${key}}" PARENT_SCOPE)
    return()
  endif()
  set(module "")
  if(header MATCHES "^(Qt[A-Za-z]+)/")
    set(module ${CMAKE_MATCH_1})
  elseif(header MATCHES "^Q[A-Za-z]+$|^q[a-z]+\\.h$")
    file(GLOB found LIST_DIRECTORIES false "${QT_INCLUDE_ROOT}/Qt*/${header}")
    if(found)
      list(GET found 0 first)
      get_filename_component(dir ${first} DIRECTORY)
      get_filename_component(module ${dir} NAME)
    endif()
  endif()
  set(qt_module_${key} "${module}" PARENT_SCOPE)
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

# The layer a repository-relative path belongs to, or "" outside the layers.
function(layer_of path out)
  set(layer "")
  if(path MATCHES "^(src|tests)/([^/]+)/")
    set(layer ${CMAKE_MATCH_2})
  elseif(path MATCHES "^(bench|fuzz)/")
    set(layer ${CMAKE_MATCH_1})
  endif()
  if(NOT layer IN_LIST layers)
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  layer_of(${file} layer)
  if(file MATCHES "^src/" AND NOT layer)
    list(APPEND faults "${file}: src/ holds only layer folders")
    continue()
  endif()
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(target ${CMAKE_MATCH_1})
      if(target MATCHES "\\.moc$|^moc_") # made by the build
        continue()
      endif()
      get_filename_component(beside "${SOURCE_DIR}/${dir}/${target}" ABSOLUTE)
      if(EXISTS "${beside}")
        file(RELATIVE_PATH target_path ${SOURCE_DIR} "${beside}")
      elseif(EXISTS "${SOURCE_DIR}/src/${target}")
        set(target_path src/${target})
      else()
        list(APPEND faults "${file}: \"${target}\" is neither a layer's file nor a file beside it")
        continue()
      endif()
      layer_of(${target_path} target_layer)
      if(NOT layer OR NOT target_layer)
        continue() # test support outside the layers (tests/qt_test_main.cpp)
      endif()
      if(NOT target_layer IN_LIST uses_${layer})
        list(APPEND faults "${file}: ${layer} must not include ${target_path} (layer ${target_layer})")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>" AND layer)
      qt_module_of(${CMAKE_MATCH_1} module)
      if(NOT module)
        continue()
      endif()
      if(level_${layer} STREQUAL "none")
        list(APPEND faults "${file}: ${layer} must not use Qt (<${CMAKE_MATCH_1}>, ${module})")
      elseif(level_${layer} STREQUAL "gui" AND module IN_LIST widget_modules)
        list(APPEND faults "${file}: ${layer} must not use Qt Widgets (<${CMAKE_MATCH_1}>, ${module})")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "Layers kept in ${count} files")
