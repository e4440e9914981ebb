# GNU gold links a test area, which holds the whole app, in a quarter of the
# time GNU ld takes. Only with GCC: the fuzz build's clang keeps its default.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=gold VARLO_LINKER_GOLD)
    if(VARLO_LINKER_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()
