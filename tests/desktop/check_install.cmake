# `cmake --install` into a fresh prefix: the program folder with its
# resource folders, the links on PATH, the desktop files, and the installed
# programs finding their resources.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${out}${err}")
endif()

set(program ${PREFIX}/${LIBDIR}/quiltara)
foreach(path
    ${program}/quiltara ${program}/quiltara-cli ${program}/resources/controlpanel3.res
    ${program}/Resources ${program}/Textures ${program}/Frames ${program}/MASKS ${program}/help/index.htm
    ${PREFIX}/bin/quiltara ${PREFIX}/bin/quiltara-cli
    ${PREFIX}/share/applications/quiltara.desktop
    ${PREFIX}/share/mime/packages/quiltara-collage.xml
    ${PREFIX}/share/thumbnailers/quiltara.thumbnailer
    ${PREFIX}/share/icons/hicolor/scalable/apps/quiltara.svg
    ${PREFIX}/share/icons/hicolor/48x48/apps/quiltara.png
    ${PREFIX}/share/icons/hicolor/256x256/apps/quiltara.png)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(NOT IS_SYMLINK ${PREFIX}/bin/quiltara)
  message(FATAL_ERROR "${PREFIX}/bin/quiltara is not a link into the program folder")
endif()

# Started through the link, the companion runs from the program folder.
execute_process(COMMAND ${PREFIX}/bin/quiltara-cli --help RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "usage: quiltara-cli")
  message(FATAL_ERROR "the installed quiltara-cli does not run: ${result}\n${out}")
endif()
