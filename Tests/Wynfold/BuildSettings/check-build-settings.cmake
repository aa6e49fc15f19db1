# Configures the build settings as a fresh build does, without naming any: every address must be
# empty, so that a default build sends nothing to and opens nothing at a place it does not own.
# A setting that is not what it must be still stops configuring.
#   cmake -DSOURCE=<top folder> -DWORK=<scratch folder> -DGENERATOR=<generator> -P <this file>
set(project ${CMAKE_CURRENT_LIST_DIR}/project)
file(REMOVE_RECURSE ${WORK})

function(configure name)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/${name} -G ${GENERATOR}
                            -DWYNFOLD_SOURCE=${SOURCE} ${ARGN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(result ${result} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

configure(default)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the default settings do not configure:\n${output}")
endif()
set(empty WYNFOLD_BUILD_NUMBER WYNFOLD_SUPPORT_ADDRESS WYNFOLD_WEBSITE
    WYNFOLD_ANALYTICS_INGEST_URL WYNFOLD_ANALYTICS_PROJECT_TOKEN WYNFOLD_UPDATE_FEED_URL
    WYNFOLD_UPDATE_PUBLIC_KEY)
load_cache(${WORK}/default READ_WITH_PREFIX got_ ${empty} WYNFOLD_DISTRIBUTION)
foreach(setting IN LISTS empty)
    if(NOT "${got_${setting}}" STREQUAL "")
        message(FATAL_ERROR "${setting} is '${got_${setting}}' by default; it must be empty")
    endif()
endforeach()
if(got_WYNFOLD_DISTRIBUTION)
    message(FATAL_ERROR "a default build is a distribution build")
endif()

configure(named -DWYNFOLD_SUPPORT_ADDRESS=help@example.org -DWYNFOLD_WEBSITE=https://example.org)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "a build that names its addresses does not configure:\n${output}")
endif()

foreach(wrong "WYNFOLD_SUPPORT_ADDRESS=help@example.org?cc=someone@example.net"
              "WYNFOLD_WEBSITE=http://example.org" "WYNFOLD_WEBSITE=https://example.org/path")
    configure(wrong -D${wrong})
    if(result EQUAL 0)
        message(FATAL_ERROR "${wrong} configures; it must stop configuring")
    endif()
endforeach()
message(STATUS "the build settings are empty by default and checked")
