# The project's own sources build with -Wall -Wextra; with VARLO_WERROR=ON
# (CI) a warning stops the build. Qt's and the other libraries' headers come
# in as system headers (imported targets), and what moc, rcc, qmlcachegen and
# the QML type registration generate is left out: their warnings are not ours
# to mend.
option(VARLO_WERROR "Make warnings in the project's own code errors" OFF)

# Flags go on each of the target's own source files, not on the target, so the
# generated ones (listed as GENERATED, or added by AUTOMOC after configuring)
# stay without them.
function(varlo_warn target)
    set(flags -Wall -Wextra)
    if(VARLO_WERROR)
        list(APPEND flags -Werror)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "\\$<")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${source_dir}/${source}")
        endif()
        get_source_file_property(generated "${source}" TARGET_DIRECTORY ${target} GENERATED)
        # A file several targets share (the tests' main) takes the flags once.
        get_source_file_property(options "${source}" TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(NOT generated AND NOT "-Wall" IN_LIST options)
            set_property(SOURCE "${source}" TARGET_DIRECTORY ${target}
                         APPEND PROPERTY COMPILE_OPTIONS ${flags})
        endif()
    endforeach()
endfunction()

# Every target that compiles, in `directory` and below: a target added later
# gets the flags without anyone remembering to ask.
function(varlo_warn_all directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            varlo_warn(${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        varlo_warn_all("${subdirectory}")
    endforeach()
endfunction()
