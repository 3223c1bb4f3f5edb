# The Windows program twice: a zip to unpack anywhere, and an installer for the current
# user. Both hold the exe, a note on what it is and how to quit, and the licence, with the
# line ends Notepad reads.
install(TARGETS glimmerfall RUNTIME DESTINATION .)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt NEWLINE_STYLE CRLF)
install(FILES README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME glimmerfall-${PROJECT_VERSION}-windows)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Glimmerfall)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Glimmerfall)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
set(CPACK_NSIS_PACKAGE_NAME Glimmerfall)
set(CPACK_NSIS_DISPLAY_NAME Glimmerfall)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/src/glimmerfall.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/src/glimmerfall.ico)
# Apps & features shows the publisher's address and page only when they were given.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS)
if(GLIMMERFALL_MAINTAINER)
  string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "  WriteRegStr HKCU \"\${UNINSTALL_KEY}\" \"Contact\" \"${GLIMMERFALL_MAINTAINER}\"\n")
endif()
if(homepage)
  string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "  WriteRegStr HKCU \"\${UNINSTALL_KEY}\" \"URLInfoAbout\" \"${homepage}\"\n")
endif()
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/nsis)
