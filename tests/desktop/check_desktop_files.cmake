# The menu entry, the collage MIME type and the icon as the desktop's own
# tools read them.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "${ARGN}: ${result}\n${out}${err}")
  endif()
endfunction()

foreach(tool desktop-file-validate xmllint update-mime-database)
  find_program(${tool}_path ${tool} REQUIRED)
endforeach()

set(desktop ${SOURCE}/desktop)
run(${desktop-file-validate_path} ${desktop}/quiltara.desktop)
run(${xmllint_path} --noout ${desktop}/quiltara-collage.xml)
run(${xmllint_path} --noout ${desktop}/icons/quiltara.svg)

# The menu entry opens collages and shows the program's icon.
file(READ ${desktop}/quiltara.desktop entry)
foreach(line "Exec=quiltara %f" "Icon=quiltara" "MimeType=application/x-quiltara-collage;")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "quiltara.desktop lacks '${line}'")
  endif()
endforeach()

# The shared MIME database takes the type: *.CLG in any letter case.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mime/packages)
file(COPY ${desktop}/quiltara-collage.xml DESTINATION ${WORK}/mime/packages)
execute_process(COMMAND ${update-mime-database_path} ${WORK}/mime RESULT_VARIABLE result ERROR_VARIABLE err)
file(READ ${WORK}/mime/globs2 globs)
string(FIND "${globs}" ":application/x-quiltara-collage:*.clg" at)
if(NOT result EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "update-mime-database did not take the collage type: ${err}\n${globs}")
endif()

# Every icon size a desktop looks for is there and is a PNG of that size.
foreach(size 16 24 32 48 64 128 256)
  set(icon ${desktop}/icons/${size}x${size}/quiltara.png)
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  while(length LESS 8)
    string(PREPEND digits 0)
    string(LENGTH "${digits}" length)
  endwhile()
  string(TOLOWER "${digits}" digits)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${digits}${digits}")
    message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${header})")
  endif()
endforeach()
