# Fails when a file of a layer folder includes a header of a folder that comes later in LAYERS: a folder may
# use the folders before it only, and reaches a later one through a narrow hook that the later one fills.
# A folder's tests, benchmarks and sub-folders count as the folder. programs/ and plugins/ may include
# anything, and no layer may include them, except the plug-in boundaries' C headers (plugins/common/*Abi.h),
# which hold plain C types only and are shared by the host (nc/) and every plug-in.
# The logic folders (LOGIC_LAYERS) keep their windows apart: outside their tests, benchmarks and windows/
# sub-folders, their files include no header of controls/ and none of their own subsystem's windows/
# folders; what the logic tells the user or asks of a window goes through a narrow hook or callback.
# Usage: cmake -DSOURCE_DIR=<checkout> -DLAYERS=foundation,framework,... -DLOGIC_LAYERS=geometry,... -P CheckLayers.cmake

cmake_policy(SET CMP0057 NEW)
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" logicLayers "${LOGIC_LAYERS}")
list(LENGTH layers layerCount)

set(index 0)
foreach(layer ${layers})
    set("layerIndex_${layer}" ${index})
    math(EXPR index "${index} + 1")
endforeach()

# The index in LAYERS of the layer a source-relative path belongs to (the longest matching folder), -1 for
# none, and the count of layers for programs/ and plugins/, which sit above every layer. Remembered per
# path: the same headers are included thousands of times.
function(layer_of path out)
    if(DEFINED "layerOf_${path}")
        set(${out} ${layerOf_${path}} PARENT_SCOPE)
        return()
    endif()
    set(best -1)
    set(prefix "")
    string(REPLACE "/" ";" parts "${path}")
    list(LENGTH parts depth)
    math(EXPR folders "${depth} - 1")
    # Folders only: the last part is the file's own name.
    foreach(part IN LISTS parts)
        if(folders LESS_EQUAL 0)
            break()
        endif()
        math(EXPR folders "${folders} - 1")
        if(prefix STREQUAL "")
            set(prefix "${part}")
        else()
            set(prefix "${prefix}/${part}")
        endif()
        if(DEFINED "layerIndex_${prefix}")
            set(best ${layerIndex_${prefix}})
        endif()
    endforeach()
    if(path MATCHES "^plugins/common/[A-Za-z]+Abi\\.h$")
        set(best -1)
    elseif(best EQUAL -1 AND path MATCHES "^(programs|plugins)/")
        set(best ${layerCount})
    endif()
    set("layerOf_${path}" ${best} PARENT_SCOPE)
    set(${out} ${best} PARENT_SCOPE)
endfunction()

# The 1-based number of the first line of the file that holds text (for the rare fault: the file read again).
function(line_of file text out)
    file(STRINGS "${SOURCE_DIR}/${file}" all)
    set(number 0)
    foreach(line IN LISTS all)
        math(EXPR number "${number} + 1")
        string(FIND "${line}" "${text}" at)
        if(at GREATER -1)
            set(${out} ${number} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "?" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
foreach(layer ${layers})
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.rc")
    foreach(file ${files})
        layer_of("${file}" owner)
        list(GET layers ${owner} ownerName)
        if(NOT ownerName STREQUAL layer)
            continue() # a deeper layer's file, checked under its own name
        endif()
        math(EXPR checked "${checked} + 1")
        get_filename_component(folder "${file}" DIRECTORY)
        # The subsystem whose windows this logic file keeps apart, if it is one: its top folder.
        set(logicTop "")
        if(layer IN_LIST logicLayers AND NOT file MATCHES "/(tests|bench|windows)/")
            string(REGEX REPLACE "/.*$" "" logicTop "${layer}")
        endif()
        file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
            # Beside the including file first, as the compiler looks; else from the top of the checkout.
            get_filename_component(beside "${SOURCE_DIR}/${folder}/${included}" ABSOLUTE)
            if(EXISTS "${beside}")
                file(RELATIVE_PATH target "${SOURCE_DIR}" "${beside}")
            else()
                set(target "${included}")
            endif()
            if(logicTop AND (target MATCHES "^controls/" OR target MATCHES "^${logicTop}/(.*/)?windows/"))
                line_of("${file}" "${included}" number)
                string(APPEND faults "\n  ${file}:${number} includes ${included}: logic reaches its windows and "
                    "controls through a hook or callback, not their headers")
            endif()
            layer_of("${target}" used)
            if(used GREATER owner)
                if(used EQUAL layerCount)
                    set(usedName "the programs")
                else()
                    list(GET layers ${used} usedName)
                endif()
                string(APPEND faults "\n  ${file} includes ${included}: ${usedName} comes after ${layer}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layer order (LAYERS in CMakeLists.txt):${faults}")
endif()
message(STATUS "Layer order kept by the includes of ${checked} files")
