# The project's code builds with -Wall -Wextra; with VARLO_WERROR=ON (CI) a
# warning stops the build. Qt's and the other libraries' headers come in as
# system headers (imported targets). The flags go on whole targets, so what
# moc, rcc and qmlcachegen generate for them takes them too: a file with flags
# of its own would be left out of the unity build, and Qt's generated code
# here builds clean.
option(VARLO_WERROR "Make warnings in the project's own code errors" OFF)

function(varlo_warn target)
    set(flags -Wall -Wextra)
    if(VARLO_WERROR)
        list(APPEND flags -Werror)
    endif()
    target_compile_options(${target} PRIVATE ${flags})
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
