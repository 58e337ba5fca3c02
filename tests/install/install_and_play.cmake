# Installs the build into a fresh PREFIX and plays SCENARIO with the installed game, which must find its
# assets under the prefix, not in the source tree.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSCENARIO=... -P install_and_play.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
foreach(f bin/happyteeth share/happyteeth/assets/Sprite/UI/按钮.svg
          share/applications/io.happyteeth.HappyTeeth.desktop
          share/icons/hicolor/scalable/apps/io.happyteeth.HappyTeeth.svg
          share/metainfo/io.happyteeth.HappyTeeth.metainfo.xml)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
set(ENV{HT_ASSET_DIR} "")
execute_process(COMMAND ${PREFIX}/bin/happyteeth --headless --mute --data-dir ${PREFIX}/data --fresh-data
                        --scenario ${SCENARIO}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${rc}):\n${out}${err}")
endif()
string(FIND "${out}${err}" "assets ${PREFIX}/share/happyteeth/assets" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the installed game did not read the installed assets:\n${out}${err}")
endif()
