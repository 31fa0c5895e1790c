# Shared precompiled headers. Most translation units here start with the same standard, QtCore and
# (in tests) GoogleTest headers; parsing them once per build instead of once per file takes about
# a third off a clean build. Two donor targets build the headers, and every module or test target
# reuses the donor's. GCC refuses a precompiled header when a macro it was built with is defined
# differently in the user, so each donor links only what every user links too (QtCore, and
# GoogleTest for the tests): extra macros in the user are harmless.
option(SZ_PCH "Build with shared precompiled headers" ON)

set(SZ_PCH_CORE_HEADERS
    <algorithm> <atomic> <chrono> <cmath> <functional> <map> <memory> <mutex> <optional>
    <string> <thread> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject> <QPointer>
    <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)

# The product's own code: no implicit conversion of 8-bit text to QString or QUrl (each literal
# says whether it is Latin-1, UTF-8 or a translation key), string concatenation through
# QStringBuilder, and a warning for a name that hides another. Tests are left out: their literals
# are only compared with. The warning goes on the target's own sources only, as they stand when
# this is called: the C++ that qmlcachegen writes for the screens (added later) shadows names in
# every binding, and is not ours to mend.
function(sz_strict_qt target)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
    get_target_property(_own ${target} SOURCES)
    list(FILTER _own INCLUDE REGEX "\\.cpp$")
    if(_own)
        set_property(SOURCE ${_own} APPEND PROPERTY COMPILE_OPTIONS -Wshadow)
    endif()
endfunction()

# Makes the donor <name> with the core headers plus the extra ones given, linked to <libs>.
function(sz_add_pch_donor name)
    cmake_parse_arguments(D "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/donor.cpp)
    target_link_libraries(${name} PRIVATE ${D_LIBS})
    target_precompile_headers(${name} PRIVATE ${SZ_PCH_CORE_HEADERS} ${D_HEADERS})
endfunction()

# Lets <target> reuse the donor's precompiled header (nothing when SZ_PCH is off).
function(sz_use_pch target donor)
    if(SZ_PCH AND TARGET ${donor})
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
endfunction()

if(SZ_PCH)
    sz_add_pch_donor(sz_pch_core LIBS Qt6::Core)
    # The modules build with the strict string settings, so their donor does too.
    sz_strict_qt(sz_pch_core)
endif()
