# Who publishes a build names themselves and the program's web page when configuring. A
# build that names neither is marked as a local one and carries no address or page.
if("$ENV{DEBEMAIL}" MATCHES "<")
  set(maintainer_default "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer_default "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer_default "")
endif()
set(GLIMMERFALL_MAINTAINER "${maintainer_default}" CACHE STRING
  "Name <address> of whoever publishes the packages (default: DEBFULLNAME <DEBEMAIL>)")
set(GLIMMERFALL_HOMEPAGE "" CACHE STRING "The program's web page, where the packages are published")

if(GLIMMERFALL_MAINTAINER AND NOT GLIMMERFALL_MAINTAINER MATCHES "^[^<>@]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "GLIMMERFALL_MAINTAINER: '${GLIMMERFALL_MAINTAINER}' is not 'Name <address>'")
endif()
if(GLIMMERFALL_HOMEPAGE AND NOT GLIMMERFALL_HOMEPAGE MATCHES "^https?://[^ ]+$")
  message(FATAL_ERROR "GLIMMERFALL_HOMEPAGE: '${GLIMMERFALL_HOMEPAGE}' is not an http(s) address")
endif()

# Debian requires a maintainer with an address: a local build's is one that cannot exist.
if(GLIMMERFALL_MAINTAINER)
  set(package_maintainer "${GLIMMERFALL_MAINTAINER}")
else()
  set(package_maintainer "Unpublished local build <nobody@unpublished.invalid>")
endif()
set(homepage "${GLIMMERFALL_HOMEPAGE}")
# What a publisher puts beside the page, as in "${homepage_folder}/glimmerfall-screenshot.png".
string(REGEX REPLACE "/$" "" homepage_folder "${homepage}")
