# Read by cpack before each package. Every archive member gets the last commit's time, as
# SOURCE_DATE_EPOCH, whoever runs cpack.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_GLIMMERFALL_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GLIMMERFALL_SOURCE_DATE_EPOCH})
endif()

if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)  # unpacks into one folder
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
