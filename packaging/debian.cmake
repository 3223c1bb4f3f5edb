# The Debian package of the Linux program: its manual page, AppStream data, copyright and
# changelog, and a screenshot for whoever publishes it.
include(GNUInstallDirs)

# The machine-readable copyright, its licence text taken from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(SUBLIST licence_lines 4 -1 licence_lines)
set(licence_text)
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND licence_text "\n .")
  else()
    string(APPEND licence_text "\n ${line}")
  endif()
endforeach()
set(upstream_fields)
if(GLIMMERFALL_MAINTAINER)
  string(APPEND upstream_fields "\nUpstream-Contact: ${GLIMMERFALL_MAINTAINER}")
endif()
if(homepage)
  string(APPEND upstream_fields "\nSource: ${homepage}")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_holders "${GLIMMERFALL_COPYRIGHT}")
configure_file(copyright.in copyright @ONLY)
configure_file(changelog.in changelog @ONLY)

# The screenshot the AppStream data names: a seeded show's frame with bursts in the air.
set(screenshot ${PROJECT_BINARY_DIR}/packages/glimmerfall-screenshot.png)
add_custom_command(OUTPUT ${screenshot}
  COMMAND glimmerfall-record --screen 560x300 --work-area-height 280 --seconds 7 --seed 1
    --out ${screenshot}
  DEPENDS glimmerfall-record
  COMMENT "Recording the screenshot for software centres")
set(metainfo_published)
if(homepage)
  set(metainfo_published "
  <url type=\"homepage\">${homepage}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>Bursts above the launch pad</caption>
      <image>${homepage_folder}/glimmerfall-screenshot.png</image>
    </screenshot>
  </screenshots>")
endif()
configure_file(org.glimmerfall.glimmerfall.metainfo.xml org.glimmerfall.glimmerfall.metainfo.xml
  @ONLY)

# Debian wants manual pages and changelogs compressed, reproducibly (-n: no time stamp).
set(compressed)
foreach(file ${CMAKE_CURRENT_SOURCE_DIR}/glimmerfall.6 ${CMAKE_CURRENT_BINARY_DIR}/changelog)
  cmake_path(GET file FILENAME name)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9n -c ${file} > ${gz}
    DEPENDS ${file}
    COMMENT "Compressing ${name}")
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(glimmerfall_package_docs ALL DEPENDS ${compressed} ${screenshot})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/glimmerfall.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.glimmerfall.glimmerfall.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glimmerfall)

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)  # the Windows exe is linked stripped
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${package_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts with the Japanese glyphs of the menu and the version box, and the faces the
# program's own fonts stand for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation")
if(homepage)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${homepage}")
endif()
set(CPACK_PACKAGE_DESCRIPTION [[
A small mound-shaped launch pad sits at the bottom centre of the screen,
just above the panel. A left or middle press launches a rocket that bursts
into thirty sparks. Every rocket and spark is a window shape, so the rest
of the desktop stays usable around them. A right press opens a menu with
a version box and the quit command.]])
