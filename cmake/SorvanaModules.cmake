# One static library (plus a QML module when the folder has QML files or QML-exposed types)
# per source folder. Sources are picked up by a glob, so adding a file needs no edit here.
#
#   sz_add_module(NAME core URI Sorvana.Core [DEPENDS sz_platform ...] [QML])
#
# The library target is sz_<NAME>. Every header is included as "<folder>/<file>.h" from src/.
# The screens' QML compiler, through a wrapper that puts the C++ it writes in one order
# (cmake/qmlcachegen-stable.sh.in), so the same commit gives the same package.
get_target_property(_sz_qmlcachegen Qt6::qmlcachegen IMPORTED_LOCATION)
if(NOT _sz_qmlcachegen)
    get_target_property(_sz_qmlcachegen Qt6::qmlcachegen IMPORTED_LOCATION_NONE)
endif()
if(NOT _sz_qmlcachegen OR NOT EXISTS "${_sz_qmlcachegen}")
    message(FATAL_ERROR "Qt's qmlcachegen was not found (${_sz_qmlcachegen})")
endif()
# The system's Python, where it is, before any other on PATH (a version manager's shim costs a
# start of its own at each of the few hundred runs).
find_program(SZ_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(SZ_PYTHON3 python3 REQUIRED)
set(SZ_QMLCACHEGEN ${_sz_qmlcachegen})
set(SZ_QMLCACHE_ORDER ${CMAKE_CURRENT_LIST_DIR}/qmlcache-order.py)
set(SZ_QMLCACHEGEN_STABLE ${CMAKE_BINARY_DIR}/qmlcachegen-stable)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qmlcachegen-stable.sh.in ${SZ_QMLCACHEGEN_STABLE} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(sz_add_module)
    cmake_parse_arguments(M "QML" "NAME;URI;DIR" "DEPENDS;EXTRA_SOURCES;RESOURCES" ${ARGN})
    if(NOT M_DIR)
        set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB _sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.h)
    file(GLOB _qml RELATIVE ${M_DIR} CONFIGURE_DEPENDS ${M_DIR}/*.qml)
    set(_target sz_${M_NAME})
    qt_add_library(${_target} STATIC ${_sources} ${M_EXTRA_SOURCES})
    target_include_directories(${_target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${_target} PUBLIC ${M_DEPENDS})
    sz_use_pch(${_target} sz_pch_core)
    sz_strict_qt(${_target})
    if(M_QML OR _qml)
        string(REPLACE "." "/" _uri_path ${M_URI})
        set_source_files_properties(${_qml} PROPERTIES QT_RESOURCE_ALIAS "")
        # Read as the module is added, so set before it.
        set_target_properties(${_target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${SZ_QMLCACHEGEN_STABLE})
        qt_add_qml_module(${_target}
            URI ${M_URI}
            VERSION 1.0
            QML_FILES ${_qml}
            RESOURCES ${M_RESOURCES}
            OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${_uri_path}
            # The executables link the library itself (sz_link_qml_modules), which registers the
            # module's types as the program starts: a plugin would only be looked for.
            NO_PLUGIN
            OUTPUT_TARGETS _outputs
        )
        # The module's documents and its qmldir go into the program's one resource of documents
        # (sz_link_qml_modules) rather than into two resources of the module's own: every look-up
        # of a resource path, as the type loader makes a few hundred before the first frame, asks
        # each resource registered in the process in turn. A module with files of its own (sounds,
        # images) keeps its resources, which executables that load no QML still read.
        if(NOT M_RESOURCES)
            foreach(_output IN LISTS _outputs)
                get_target_property(_resource ${_output} _qt_resource_name)
                if(_resource MATCHES "^qmake_|_raw_qml_")
                    set_property(TARGET ${_output} PROPERTY SOURCES ${PROJECT_SOURCE_DIR}/cmake/NoResource.cpp)
                    set_property(GLOBAL APPEND PROPERTY SZ_QML_DOCUMENT_QRCS ${CMAKE_CURRENT_BINARY_DIR}/.rcc/${_resource}.qrc)
                endif()
            endforeach()
            set(_depends ${CMAKE_BINARY_DIR}/qml/${_uri_path}/qmldir)
            foreach(_file IN LISTS _qml)
                list(APPEND _depends ${M_DIR}/${_file})
            endforeach()
            set_property(GLOBAL APPEND PROPERTY SZ_QML_DOCUMENT_FILES ${_depends})
        endif()
        if(SZ_QML_BYTECODE_ONLY)
            set_target_properties(${_target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        endif()
        set_property(GLOBAL APPEND PROPERTY SZ_QML_MODULES ${M_NAME})
        set_target_properties(${_target} PROPERTIES SZ_QML_URI ${M_URI})
    endif()
endfunction()

# A GoogleTest executable from every .cpp of a tests/ folder, each test run as its own ctest case.
#   sz_add_gtest(NAME core DEPENDS sz_core)
# In the "engines" and "foundation" scopes the screen tests (files named *ViewTest.cpp, which load the Qt Quick
# views) are left out, so those executables need none of the QML modules.
function(sz_add_gtest)
    cmake_parse_arguments(T "" "NAME" "DEPENDS" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT SZ_TEST_SCOPE STREQUAL "all")
        list(FILTER _sources EXCLUDE REGEX "ViewTest\\.cpp$")
    endif()
    set(_target test_${T_NAME})
    add_executable(${_target} ${_sources})
    set_property(GLOBAL APPEND PROPERTY SZ_TEST_TARGETS ${_target})
    target_link_libraries(${_target} PRIVATE sz_testsupport ${T_DEPENDS} GTest::gtest GTest::gmock)
    target_compile_definitions(${_target} PRIVATE SZ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests")
    if(CMAKE_UNITY_BUILD)
        # A unity build includes each test file into its batch as if it were a header, and GCC
        # takes every TEST_F of a fixture kept in the file's anonymous namespace for a header's
        # class deriving from a type no other unit sees: a slip in a header, but a test file's
        # classes are used in that file alone.
        target_compile_options(${_target} PRIVATE -Wno-subobject-linkage)
    endif()
    sz_use_pch(${_target} sz_pch_tests)
    gtest_discover_tests(${_target}
        DISCOVERY_MODE PRE_TEST
        TEST_PREFIX "${T_NAME}."
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Executables that load QML link this: every QML module's library, with its documents, and its
# types registered as the program starts (the registration object runs at static initialisation;
# the reference below keeps it linked).
# The modules have no plugins: each static plugin a program carries would make every import of a
# Qt module read and parse that plugin's metadata again.
#   sz_link_qml_modules(<target>)
function(sz_link_qml_modules target)
    if(NOT SZ_TEST_SCOPE STREQUAL "all" AND target MATCHES "^test_")
        return() # only the screen tests load the views, and this scope has none
    endif()
    get_property(_mods GLOBAL PROPERTY SZ_QML_MODULES)
    if(NOT TARGET sz_qml_documents)
        # Every module's documents and qmldir, compiled into one resource the first time an
        # executable asks for them (the modules are all declared by then).
        get_property(_qrcs GLOBAL PROPERTY SZ_QML_DOCUMENT_QRCS)
        get_property(_files GLOBAL PROPERTY SZ_QML_DOCUMENT_FILES)
        set(_cpp ${CMAKE_BINARY_DIR}/generated/qrc_sz_qml_documents.cpp)
        add_custom_command(OUTPUT ${_cpp}
            COMMAND Qt6::rcc --output ${_cpp} --name sz_qml_documents ${_qrcs}
            DEPENDS Qt6::rcc ${_qrcs} ${_files}
            COMMENT "Compiling the QML modules' documents into one resource"
            VERBATIM)
        add_library(sz_qml_documents OBJECT ${_cpp})
        set_target_properties(sz_qml_documents PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(sz_qml_documents PRIVATE Qt6::Core)
    endif()
    target_link_libraries(${target} PRIVATE sz_qml_documents)
    set(_declarations "")
    set(_references "")
    foreach(m IN LISTS _mods)
        get_target_property(_uri sz_${m} SZ_QML_URI)
        string(MAKE_C_IDENTIFIER "${_uri}" _id)
        string(APPEND _declarations "void qml_register_types_${_id}();\n")
        string(APPEND _references "    &qml_register_types_${_id},\n")
        target_link_libraries(${target} PRIVATE sz_${m})
    endforeach()
    set(_code "// The program's QML modules, kept linked so their types register at start-up.\n${_declarations}\n")
    string(APPEND _code "[[gnu::used]] static void (*const szQmlModuleRegistrations[])() = {\n${_references}};\n")
    set(_file ${CMAKE_BINARY_DIR}/generated/${target}_qml_imports.cpp)
    file(GENERATE OUTPUT ${_file} CONTENT "${_code}")
    target_sources(${target} PRIVATE ${_file})
endfunction()

# Resources holding an SVG drawn ahead of time at square pixel sizes, beside the SVG's own path
# ("<svg>.<size>x<size>.argb32p"), which ui::SvgResourceProvider hands out without drawing.
#   sz_add_svg_pixels(TARGET sz_app SVG resources/AppIcon.svg PREFIX /Sorvana/App SIZES 112 224)
function(sz_add_svg_pixels)
    cmake_parse_arguments(S "" "TARGET;SVG;PREFIX;BASE" "SIZES" ${ARGN})
    if(NOT S_BASE)
        set(S_BASE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    get_filename_component(_svg ${S_SVG} ABSOLUTE BASE_DIR ${S_BASE})
    file(RELATIVE_PATH _relative ${S_BASE} ${_svg})
    get_filename_component(_relative_dir ${_relative} DIRECTORY)
    get_filename_component(_name ${_svg} NAME)
    set(_root ${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}_svg_pixels)
    set(_outputs)
    foreach(_size IN LISTS S_SIZES)
        list(APPEND _outputs ${_root}/${_relative_dir}/${_name}.${_size}x${_size}.argb32p)
    endforeach()
    add_custom_command(OUTPUT ${_outputs}
        COMMAND sz-svg-pixels ${_svg} ${_root}/${_relative_dir} ${S_SIZES}
        DEPENDS sz-svg-pixels ${_svg}
        COMMENT "Drawing ${_relative} ahead of time"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${_relative}" _id)
    # Stored as they are, so that the provider's image reads them where the program keeps them.
    qt_add_resources(${S_TARGET} ${S_TARGET}_${_id}_pixels PREFIX ${S_PREFIX} BASE ${_root} FILES ${_outputs}
        OPTIONS -no-compress)
endfunction()
