# The settings a build of Wynfold is made with, each checked before anything is generated. Every
# address is empty by default: a build names only addresses its maker controls, and without one
# the feature that would use it stays quiet (no mail link, no web site, no events, no updates).

# What the build says about itself. An empty version or build number counts as absent, and the
# views then show their fallbacks; an empty support address hides "Open email draft".
set(WYNFOLD_VERSION "${PROJECT_VERSION}" CACHE STRING "The app's short version, e.g. 1.4")
set(WYNFOLD_BUILD_NUMBER "" CACHE STRING "The build number, e.g. 212; empty for a local build")
set(WYNFOLD_SUPPORT_ADDRESS "" CACHE STRING "The e-mail address feedback goes to; empty for none")
# The address goes into a mail link as it is, so it must be a plain address: nothing in it may
# start a query, separate a field, escape a byte or end the link.
if(NOT WYNFOLD_SUPPORT_ADDRESS STREQUAL "" AND
   NOT WYNFOLD_SUPPORT_ADDRESS MATCHES "^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
    message(FATAL_ERROR "WYNFOLD_SUPPORT_ADDRESS must be a plain e-mail address (letters, digits, "
                        "'.', '_', '+', '-', one '@'; no '?', '&', '%' or spaces), or empty: "
                        "'${WYNFOLD_SUPPORT_ADDRESS}'")
endif()
foreach(setting WYNFOLD_VERSION WYNFOLD_BUILD_NUMBER)
    if(NOT ${setting} MATCHES "^[A-Za-z0-9._+~-]*$")
        message(FATAL_ERROR "${setting} may hold only letters, digits and '.', '_', '+', '~', '-'")
    endif()
endforeach()

# Usage analytics. Only a distribution build may send events, and only with the user's consent;
# an empty ingest URL sends nothing, ever. The web site answers the country lookup and holds the
# privacy page; without one there is neither.
option(WYNFOLD_DISTRIBUTION "A distribution build, which may send usage events with consent" OFF)
set(WYNFOLD_ANALYTICS_INGEST_URL "" CACHE STRING "HTTPS address event batches are posted to")
set(WYNFOLD_ANALYTICS_PROJECT_TOKEN "" CACHE STRING "The ingest service's project token")
set(WYNFOLD_WEBSITE "" CACHE STRING "The product's web site, https:// and a host; empty for none")
if(NOT WYNFOLD_ANALYTICS_INGEST_URL MATCHES "^(https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?)?$")
    message(FATAL_ERROR "WYNFOLD_ANALYTICS_INGEST_URL must be empty or an https:// address")
endif()
if(NOT WYNFOLD_ANALYTICS_PROJECT_TOKEN MATCHES "^(wyn_[A-Za-z0-9_]+)?$" OR
   (NOT WYNFOLD_ANALYTICS_INGEST_URL STREQUAL "" AND WYNFOLD_ANALYTICS_PROJECT_TOKEN STREQUAL ""))
    message(FATAL_ERROR "WYNFOLD_ANALYTICS_PROJECT_TOKEN must be 'wyn_' and letters, digits or "
                        "'_', and is needed with an ingest URL")
endif()
if(NOT WYNFOLD_WEBSITE MATCHES "^(https://[A-Za-z0-9.-]+(:[0-9]+)?)?$")
    message(FATAL_ERROR "WYNFOLD_WEBSITE must be empty or https:// and a host, without a path")
endif()
if(WYNFOLD_DISTRIBUTION)
    set(WYNFOLD_DISTRIBUTION_VALUE true)
else()
    set(WYNFOLD_DISTRIBUTION_VALUE false)
endif()

# Software updates: the feed the app checks and the Ed25519 public key (32 bytes, base64) that
# signs each release's manifest. Both empty: the build offers no updates and says so.
set(WYNFOLD_UPDATE_FEED_URL "" CACHE STRING "The HTTPS address of the update feed; empty for none")
set(WYNFOLD_UPDATE_PUBLIC_KEY "" CACHE STRING
    "The base64 Ed25519 public key that signs update manifests; empty for none")
if(NOT WYNFOLD_UPDATE_FEED_URL STREQUAL "" AND NOT WYNFOLD_UPDATE_FEED_URL MATCHES "^https://[^ \"\\\\]+$")
    message(FATAL_ERROR "WYNFOLD_UPDATE_FEED_URL must be an https:// address: '${WYNFOLD_UPDATE_FEED_URL}'")
endif()
if(NOT WYNFOLD_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/=]*$")
    message(FATAL_ERROR "WYNFOLD_UPDATE_PUBLIC_KEY must be base64")
endif()
