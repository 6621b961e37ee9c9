# cmake --install puts the program, its desktop entry, MIME types and icon, and the plug-in where Linux desktops and
# VST3 hosts look for them below the prefix. For a user's own installation, hosts look in ~/.vst3:
#     cmake --preset release -DVORDA_VST3_DIR=$HOME/.vst3 && cmake --install build/release --prefix ~/.local
set(VORDA_VST3_DIR lib/vst3 CACHE PATH "Where the VST3 bundle is installed, relative to the prefix or absolute")

set(iconName korvane-vorda)
set(iconSource ${PROJECT_SOURCE_DIR}/resources/recipes/hardware/window-icon.svg)
set(iconSizes 48 128 256)

# The theme's fixed sizes, drawn from the same picture as the window's icon.
set(iconFiles)
foreach(size IN LISTS iconSizes)
    set(icon ${PROJECT_BINARY_DIR}/icons/${size}/${iconName}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
        COMMAND rsvg-convert --width ${size} --height ${size} --output ${icon} ${iconSource}
        DEPENDS ${iconSource}
        COMMENT "Drawing the ${size} pixel icon")
    list(APPEND iconFiles ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vorda_icons ALL DEPENDS ${iconFiles})
install(FILES ${iconSource} DESTINATION share/icons/hicolor/scalable/apps RENAME ${iconName}.svg)

install(TARGETS Korvane-Vorda-Standalone RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_BINARY_DIR}/Korvane-Vorda.vst3 DESTINATION ${VORDA_VST3_DIR} USE_SOURCE_PERMISSIONS)

# The desktop entry names the executable where it is installed, which is known only now.
install(CODE "
    execute_process(COMMAND \"$<TARGET_FILE:vorda-desktop-files>\"
        \"\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:Korvane-Vorda-Standalone>\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share\"
        COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/korvane-vorda.desktop\")
")
