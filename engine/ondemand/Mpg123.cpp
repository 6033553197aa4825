// The libmpg123 functions the SDL backend decodes sound effects with, opened with the first
// effect. The library comes in SDL_mixer's chain, so opening it costs next to nothing then.
#include <mpg123.h>

#include "OnDemandLibrary.h"

namespace {
engine::ondemand::OnDemandLibrary& libmpg123() {
    static engine::ondemand::OnDemandLibrary library("libmpg123.so.0");
    return library;
}
}  // namespace

#define REAL(name) PLAYROOM_ON_DEMAND(libmpg123(), name)

extern "C" {

mpg123_handle* mpg123_new(const char* decoder, int* error) { return REAL(mpg123_new)(decoder, error); }
void mpg123_delete(mpg123_handle* mh) { REAL(mpg123_delete)(mh); }
int mpg123_param2(mpg123_handle* mh, int type, long value, double fvalue) {
    return REAL(mpg123_param2)(mh, type, value, fvalue);
}
void mpg123_rates(const long** list, size_t* number) { REAL(mpg123_rates)(list, number); }
int mpg123_format_none(mpg123_handle* mh) { return REAL(mpg123_format_none)(mh); }
int mpg123_format(mpg123_handle* mh, long rate, int channels, int encodings) {
    return REAL(mpg123_format)(mh, rate, channels, encodings);
}
int mpg123_getformat(mpg123_handle* mh, long* rate, int* channels, int* encoding) {
    return REAL(mpg123_getformat)(mh, rate, channels, encoding);
}
int mpg123_open(mpg123_handle* mh, const char* path) { return REAL(mpg123_open)(mh, path); }
int mpg123_close(mpg123_handle* mh) { return REAL(mpg123_close)(mh); }
off_t mpg123_length(mpg123_handle* mh) { return REAL(mpg123_length)(mh); }
int mpg123_read(mpg123_handle* mh, void* out, size_t size, size_t* done) { return REAL(mpg123_read)(mh, out, size, done); }
const char* mpg123_strerror(mpg123_handle* mh) { return REAL(mpg123_strerror)(mh); }
const char* mpg123_plain_strerror(int errcode) { return REAL(mpg123_plain_strerror)(errcode); }

}  // extern "C"
