# Installation: `cmake --install build --prefix PREFIX` puts the program
# folder (both programs with every resource folder beside them, as the
# program looks for them next to its executable) into
# PREFIX/lib/quiltara, links the programs into PREFIX/bin, and tells the
# desktop about Quiltara: the menu entry with the program's icon, the
# collage file type (*.CLG) with Quiltara as its handler, and the
# thumbnailer that gives file managers a preview of each collage.
include(GNUInstallDirs)

set(QUILTARA_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quiltara)

install(TARGETS quiltara quiltara-cli RUNTIME DESTINATION ${QUILTARA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${QUILTARA_INSTALL_PROGRAM_DIR}
        PATTERN CMakeLists.txt EXCLUDE)

# The programs find their folder through /proc/self/exe, which names the
# linked file, so links on PATH are enough.
foreach(program quiltara quiltara-cli)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${QUILTARA_INSTALL_PROGRAM_DIR}/${program}\")
    message(STATUS \"Linking: \${bin}/${program} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${bin}/${program}\" SYMBOLIC)")
endforeach()

set(desktop ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${desktop}/quiltara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/quiltara-collage.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${desktop}/quiltara.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${desktop}/icons/quiltara.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${desktop}/icons/${size}x${size}/quiltara.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
