// The libcurl functions the engine's HTTP client calls, opened on the first request.
// (The header's type-checking macros would stand in for the definitions below.)
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "OnDemandLibrary.h"

namespace {
engine::ondemand::OnDemandLibrary& libcurl() {
    static engine::ondemand::OnDemandLibrary library("libcurl.so.4");
    return library;
}
}  // namespace

#define REAL(name) PLAYROOM_ON_DEMAND(libcurl(), name)

// The variadic functions keep libcurl's own signatures, whose last named parameter is an enum;
// its type is int-sized and passes through `...` unchanged, as in libcurl's definitions.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) { return REAL(curl_global_init)(flags); }
CURL* curl_easy_init() { return REAL(curl_easy_init)(); }
void curl_easy_cleanup(CURL* easy) { REAL(curl_easy_cleanup)(easy); }
const char* curl_easy_strerror(CURLcode code) { return REAL(curl_easy_strerror)(code); }

// An option's number says the type of its value.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        rc = REAL(curl_easy_setopt)(easy, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_OFF_T) {  // data and function pointers
        rc = REAL(curl_easy_setopt)(easy, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        rc = REAL(curl_easy_setopt)(easy, option, va_arg(args, curl_off_t));
    } else {
        rc = REAL(curl_easy_setopt)(easy, option, va_arg(args, void*));
    }
    va_end(args);
    return rc;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return REAL(curl_easy_getinfo)(easy, info, out);
}

CURLM* curl_multi_init() { return REAL(curl_multi_init)(); }
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) { return REAL(curl_multi_add_handle)(multi, easy); }
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) { return REAL(curl_multi_remove_handle)(multi, easy); }
CURLMcode curl_multi_perform(CURLM* multi, int* running) { return REAL(curl_multi_perform)(multi, running); }
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) { return REAL(curl_multi_info_read)(multi, left); }
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready) {
    return REAL(curl_multi_poll)(multi, extra, count, timeoutMs, ready);
}
CURLMcode curl_multi_wakeup(CURLM* multi) { return REAL(curl_multi_wakeup)(multi); }
CURLMcode curl_multi_cleanup(CURLM* multi) { return REAL(curl_multi_cleanup)(multi); }
const char* curl_multi_strerror(CURLMcode code) { return REAL(curl_multi_strerror)(code); }

curl_slist* curl_slist_append(curl_slist* list, const char* text) { return REAL(curl_slist_append)(list, text); }
void curl_slist_free_all(curl_slist* list) { REAL(curl_slist_free_all)(list); }

}  // extern "C"
