# The program's layers, bottom up. Each is a static library of the .cpp files directly in its
# folder, linked privately to the layers it uses; a layer never uses one declared after it.
# tools/check-layers.sh reads the order of the ventrio_layer() calls below and fails on any
# #include that reaches up, and on a portable folder that reaches into Windows code.
#
#   ventrio_layer(<folder> [<folder it uses>...] [SYSTEM <system library>...])

function(ventrio_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SYSTEM")
    string(REPLACE "/" "_" name "ventrio_${folder}")
    ventrio_glob(sources ${folder})
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    set(uses "")
    foreach(used IN LISTS arg_UNPARSED_ARGUMENTS)
        string(REPLACE "/" "_" used_name "ventrio_${used}")
        list(APPEND uses ${used_name})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ventrio_flags PRIVATE ${uses} ${arg_SYSTEM}
                                                                   ventrio_warnings)
    else()
        # A layer whose folder holds no code yet still takes its place in the order.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ventrio_flags ${uses} ${arg_SYSTEM})
    endif()
    set_property(GLOBAL APPEND PROPERTY VENTRIO_LAYERS ${name})
endfunction()

# The portable core: standard C++ only, built and tested natively.
ventrio_layer(platform)
ventrio_layer(sim platform)
ventrio_layer(text platform)
ventrio_layer(skin platform)
ventrio_layer(config platform)
ventrio_layer(assign platform text skin config)
ventrio_layer(macro platform text skin config assign)
ventrio_layer(device platform text config assign)
ventrio_layer(profiles platform text skin config assign macro device)
ventrio_layer(panels platform text skin config)
ventrio_layer(app platform text skin config)

# The Win32 shell of each folder, above the whole core.
if(WIN32)
    ventrio_layer(platform/win platform
                  SYSTEM user32 gdi32 gdiplus comctl32 comdlg32 shell32 shlwapi setupapi hid
                         msimg32 ole32 uuid)
    ventrio_layer(skin/win platform platform/win skin)
    ventrio_layer(macro/win platform platform/win text skin skin/win config assign macro)
    ventrio_layer(assign/win platform platform/win text skin skin/win config assign macro macro/win)
    ventrio_layer(panels/win platform platform/win text skin skin/win config panels)
    ventrio_layer(profiles/win platform platform/win text skin skin/win config macro profiles)
    ventrio_layer(app/win platform platform/win text skin skin/win config assign macro device
                          profiles panels app macro/win assign/win panels/win profiles/win)
endif()

# Tests, tools and benchmarks may use any layer.
get_property(all_layers GLOBAL PROPERTY VENTRIO_LAYERS)
add_library(ventrio_all INTERFACE)
target_link_libraries(ventrio_all INTERFACE ${all_layers})
