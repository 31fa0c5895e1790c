#pragma once

// A shared library the program maps the first time it calls one of its functions instead of at
// its start: OpenSSL, SQLite and libplist serve only scans, checks and updates, and mapping and
// binding them cost about five milliseconds of every start.
//
// OnDemandLibraries.cpp defines the functions the program calls under their own names; each
// resolves its counterpart in the library once and calls it. A library or function that cannot be
// found ends the program with a message that names it (the packages the set-up installs provide them).
namespace sz::ondemand {

class Library {
public:
    explicit Library(const char* soname);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The address of `name` in the library, which is mapped on the first call.
    void* function(const char* name);

private:
    void* handle();
    const char* m_soname;
    void* m_handle = nullptr;
};

} // namespace sz::ondemand
