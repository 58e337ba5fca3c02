# Unity builds: with HT_UNITY_BUILD on (the asan and release presets), a library or test program is
# compiled in a few large units rather than file by file, so the headers its files share are parsed and
# their inline code generated once per unit. That is most of a clean build's time.
#
# Units are cut folder by folder, HT_UNITY_BATCH files each in name order, so a new file only regroups
# its own folder. Two files of one unit share a translation unit: their anonymous-namespace helpers need
# different names. A file that cannot share one (GCC flags a class member or base of an anonymous type
# when the class is not in the main file, and in a unit no file is), or a folder whose files all keep
# names of the same kind (the scene builders' art paths and draw orders), is listed in NOT_IN_UNITY and
# compiled alone. The debug preset builds file by file, which also shows an include a file forgot and a
# unit supplied.
option(HT_UNITY_BUILD "Compile each library and test program in a few large units" OFF)
set(HT_UNITY_BATCH 16 CACHE STRING "Files per unity unit")

# ht_unity(TARGET [NOT_IN_UNITY files or folders...]), relative to the target's source folder.
function(ht_unity target)
    if(NOT HT_UNITY_BUILD)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NOT_IN_UNITY")
    get_target_property(target_dir ${target} SOURCE_DIR)
    set(alone)
    foreach(path ${arg_NOT_IN_UNITY})
        get_filename_component(path ${path} ABSOLUTE BASE_DIR ${target_dir})
        if(NOT EXISTS ${path})
            message(FATAL_ERROR "ht_unity(${target}): ${path} does not exist")
        endif()
        list(APPEND alone ${path})
    endforeach()
    get_target_property(sources ${target} SOURCES)
    list(SORT sources)
    foreach(src ${sources})
        get_filename_component(src ${src} ABSOLUTE BASE_DIR ${target_dir})
        set(in_unity ON)
        foreach(path ${alone})
            string(FIND "${src}" "${path}/" at)
            if(src STREQUAL path OR at EQUAL 0)
                set(in_unity OFF)
            endif()
        endforeach()
        if(NOT src MATCHES "\\.cpp$" OR NOT in_unity)
            continue()  # without a group, a file is compiled alone
        endif()
        get_filename_component(folder ${src} DIRECTORY)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER "${folder}" key)
        if(NOT DEFINED count_${key})
            set(count_${key} 0)
        endif()
        math(EXPR batch "${count_${key}} / ${HT_UNITY_BATCH}")
        math(EXPR count_${key} "${count_${key}} + 1")
        set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${batch})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
