#include "platform/linux/ondemand/OnDemandLibrary.h"

#include <openssl/evp.h>
#include <plist/plist.h>
#include <sqlite3.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sz::ondemand {

namespace {
[[noreturn]] void missing(const char* what, const char* soname)
{
    std::fprintf(stderr, "Sorvana Dazovur: %s (%s): %s\n", what, soname, dlerror());
    std::abort();
}

Library& crypto()
{
    static Library library("libcrypto.so.3");
    return library;
}
Library& sqlite()
{
    static Library library("libsqlite3.so.0");
    return library;
}
Library& plist()
{
    static Library library("libplist-2.0.so.3");
    return library;
}
} // namespace

Library::Library(const char* soname) : m_soname(soname) {}

void* Library::handle()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!m_handle) {
        // Its own symbols first, so it binds within itself as when linked.
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            missing("cannot load", m_soname);
    }
    return m_handle;
}

void* Library::function(const char* name)
{
    void* f = dlsym(handle(), name);
    if (!f)
        missing(name, m_soname);
    return f;
}

} // namespace sz::ondemand

// Each function resolves its counterpart on its first call; the type is the header's own, so a
// signature that differs from the library's does not compile.
#define SZ_ON_DEMAND(LIBRARY, RESULT, NAME, PARAMETERS, ARGUMENTS)                                                                         \
    extern "C" RESULT NAME PARAMETERS                                                                                                      \
    {                                                                                                                                      \
        static const auto real = reinterpret_cast<decltype(&::NAME)>(sz::ondemand::LIBRARY().function(#NAME));                             \
        return real ARGUMENTS;                                                                                                             \
    }

// OpenSSL
SZ_ON_DEMAND(crypto, int, EVP_DecodeBlock, (unsigned char* t, const unsigned char* f, int n), (t, f, n))
SZ_ON_DEMAND(crypto, int, EVP_Digest,
    (const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type, ENGINE* impl),
    (data, count, md, size, type, impl))
SZ_ON_DEMAND(crypto, int, EVP_DigestFinal_ex, (EVP_MD_CTX * ctx, unsigned char* md, unsigned int* s), (ctx, md, s))
SZ_ON_DEMAND(crypto, int, EVP_DigestInit_ex, (EVP_MD_CTX * ctx, const EVP_MD* type, ENGINE* impl), (ctx, type, impl))
SZ_ON_DEMAND(crypto, int, EVP_DigestInit_ex2, (EVP_MD_CTX * ctx, const EVP_MD* type, const OSSL_PARAM params[]), (ctx, type, params))
SZ_ON_DEMAND(crypto, int, EVP_DigestUpdate, (EVP_MD_CTX * ctx, const void* d, size_t cnt), (ctx, d, cnt))
SZ_ON_DEMAND(crypto, int, EVP_DigestVerify,
    (EVP_MD_CTX * ctx, const unsigned char* sig, size_t siglen, const unsigned char* tbs, size_t tbslen), (ctx, sig, siglen, tbs, tbslen))
SZ_ON_DEMAND(crypto, int, EVP_DigestVerifyInit, (EVP_MD_CTX * ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e, EVP_PKEY* pkey),
    (ctx, pctx, type, e, pkey))
SZ_ON_DEMAND(crypto, void, EVP_MD_CTX_free, (EVP_MD_CTX * ctx), (ctx))
SZ_ON_DEMAND(crypto, EVP_MD_CTX*, EVP_MD_CTX_new, (), ())
SZ_ON_DEMAND(crypto, EVP_MD*, EVP_MD_fetch, (OSSL_LIB_CTX * ctx, const char* algorithm, const char* properties), (ctx, algorithm, properties))
SZ_ON_DEMAND(crypto, void, EVP_PKEY_free, (EVP_PKEY * pkey), (pkey))
SZ_ON_DEMAND(crypto, EVP_PKEY*, EVP_PKEY_new_raw_public_key, (int type, ENGINE* e, const unsigned char* pub, size_t len), (type, e, pub, len))
SZ_ON_DEMAND(crypto, const EVP_MD*, EVP_sha256, (), ())

// SQLite
SZ_ON_DEMAND(sqlite, int, sqlite3_bind_int, (sqlite3_stmt * s, int i, int v), (s, i, v))
SZ_ON_DEMAND(sqlite, int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
SZ_ON_DEMAND(sqlite, int, sqlite3_close_v2, (sqlite3 * db), (db))
SZ_ON_DEMAND(sqlite, const void*, sqlite3_column_blob, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, int, sqlite3_column_bytes, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, int, sqlite3_column_int, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, const unsigned char*, sqlite3_column_text, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, int, sqlite3_column_type, (sqlite3_stmt * s, int c), (s, c))
SZ_ON_DEMAND(sqlite, const char*, sqlite3_errmsg, (sqlite3 * db), (db))
SZ_ON_DEMAND(sqlite, const char*, sqlite3_errstr, (int code), (code))
SZ_ON_DEMAND(sqlite, int, sqlite3_exec,
    (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg, char** error), (db, sql, callback, arg, error))
SZ_ON_DEMAND(sqlite, int, sqlite3_finalize, (sqlite3_stmt * s), (s))
SZ_ON_DEMAND(sqlite, void, sqlite3_free, (void* p), (p))
SZ_ON_DEMAND(sqlite, int, sqlite3_open_v2, (const char* file, sqlite3** db, int flags, const char* vfs), (file, db, flags, vfs))
SZ_ON_DEMAND(sqlite, int, sqlite3_prepare_v2, (sqlite3 * db, const char* sql, int bytes, sqlite3_stmt** s, const char** tail),
    (db, sql, bytes, s, tail))
SZ_ON_DEMAND(sqlite, int, sqlite3_step, (sqlite3_stmt * s), (s))

// libplist
SZ_ON_DEMAND(plist, plist_t, plist_array_get_item, (plist_t node, uint32_t n), (node, n))
SZ_ON_DEMAND(plist, uint32_t, plist_array_get_size, (plist_t node), (node))
SZ_ON_DEMAND(plist, void, plist_dict_new_iter, (plist_t node, plist_dict_iter* iter), (node, iter))
SZ_ON_DEMAND(plist, void, plist_dict_next_item, (plist_t node, plist_dict_iter iter, char** key, plist_t* val), (node, iter, key, val))
SZ_ON_DEMAND(plist, void, plist_free, (plist_t plist), (plist))
SZ_ON_DEMAND(plist, void, plist_from_bin, (const char* bin, uint32_t length, plist_t* plist), (bin, length, plist))
SZ_ON_DEMAND(plist, void, plist_from_xml, (const char* xml, uint32_t length, plist_t* plist), (xml, length, plist))
SZ_ON_DEMAND(plist, void, plist_get_bool_val, (plist_t node, uint8_t* val), (node, val))
SZ_ON_DEMAND(plist, void, plist_get_data_val, (plist_t node, char** val, uint64_t* length), (node, val, length))
SZ_ON_DEMAND(plist, void, plist_get_date_val, (plist_t node, int32_t* sec, int32_t* usec), (node, sec, usec))
SZ_ON_DEMAND(plist, void, plist_get_key_val, (plist_t node, char** val), (node, val))
SZ_ON_DEMAND(plist, plist_type, plist_get_node_type, (plist_t node), (node))
SZ_ON_DEMAND(plist, void, plist_get_real_val, (plist_t node, double* val), (node, val))
SZ_ON_DEMAND(plist, void, plist_get_string_val, (plist_t node, char** val), (node, val))
SZ_ON_DEMAND(plist, void, plist_get_uid_val, (plist_t node, uint64_t* val), (node, val))
SZ_ON_DEMAND(plist, void, plist_get_uint_val, (plist_t node, uint64_t* val), (node, val))
