// Uses every library of the web build once, in the browser, and shows the result: a PNG written
// and read back (libspng, zlib), rows stored and read (SQLite), a GIF written and read (giflib),
// an XML document parsed (pugixml), the report written (nlohmann-json). It prints one JSON line
// and paints the canvas green when all passed, red otherwise.
#include <gif_lib.h>
#include <spng.h>
#include <sqlite3.h>

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool pngRoundTrip() {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < 8 * 4; ++i) pixels.insert(pixels.end(), {10, 200, 30, 255});
  spng_ctx* out = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(out, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = 8;
  ihdr.height = 4;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(out, &ihdr);
  size_t size = 0;
  int error = spng_encode_image(out, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  void* png = error ? nullptr : spng_get_png_buffer(out, &size, &error);
  spng_ctx_free(out);
  if (!png) return false;
  spng_ctx* in = spng_ctx_new(0);
  spng_set_png_buffer(in, png, size);
  std::vector<unsigned char> back(pixels.size());
  const bool same = spng_decode_image(in, back.data(), back.size(), SPNG_FMT_RGBA8, 0) == 0 && back == pixels;
  spng_ctx_free(in);
  std::free(png);
  return same;
}

// Returns the sum 1 + 2 + 3 = 6 on success and -1 when a step fails. CREATE TABLE has no IF NOT
// EXISTS, so a database that already holds t also ends in -1.
int sqliteRows() {
  sqlite3* db = nullptr;
  if (sqlite3_open("/tmp/smoke.db", &db) != SQLITE_OK) return -1;
  const char* sql =
      "PRAGMA journal_mode=WAL; CREATE TABLE t(k TEXT, v INTEGER);"
      "INSERT INTO t VALUES('a', 1), ('b', 2), ('c', 3);";
  int rows = -1;
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sum(v) FROM t", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW) rows = sqlite3_column_int(st, 0);
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // with open statements. A null statement is accepted.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

bool gifRoundTrip() {
  const char* path = "/tmp/smoke.gif";
  int error = 0;
  GifFileType* out = EGifOpenFileName(path, false, &error);
  if (!out) return false;
  GifColorType colours[2] = {{0, 0, 0}, {255, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(out, 4, 2, 1, 0, map);
  // With no colour map of its own, the image uses the global one from the screen descriptor.
  EGifPutImageDesc(out, 0, 0, 4, 2, false, nullptr);
  GifPixelType line[4] = {0, 1, 1, 0};
  EGifPutLine(out, line, 4);
  EGifPutLine(out, line, 4);
  GifFreeMapObject(map);
  // Closing writes the end of the file, so it has to succeed before the same path is opened for
  // reading.
  if (EGifCloseFile(out, &error) != GIF_OK) return false;
  GifFileType* in = DGifOpenFileName(path, &error);
  if (!in || DGifSlurp(in) != GIF_OK) return false;
  // RasterBits[1] is the second pixel of the first row, written as colour index 1.
  bool same = in->ImageCount == 1 && in->SWidth == 4 && in->SavedImages[0].RasterBits[1] == 1;
  DGifCloseFile(in, &error);
  return same;
}

bool xmlParses() {
  pugi::xml_document doc;
  return doc.load_string("<plist><dict><key>a</key><string>b</string></dict></plist>") &&
         std::string(doc.child("plist").child("dict").child("string").text().get()) == "b";
}

}  // namespace

// Paints the page's canvas in one colour.
EM_JS(void, paint, (int ok), {
    const canvas = document.querySelector("canvas");
    canvas.width = 320;
    canvas.height = 240;
    const context = canvas.getContext("2d");
    context.fillStyle = ok ? "rgb(0, 200, 0)" : "rgb(200, 0, 0)";
    context.fillRect(0, 0, canvas.width, canvas.height);
});

int main() {
  nlohmann::json result = {{"png", pngRoundTrip()}, {"sqlite", sqliteRows()}, {"gif", gifRoundTrip()},
                           {"xml", xmlParses()}, {"sqliteVersion", sqlite3_libversion()}};
  bool ok = result["png"] == true && result["sqlite"] == 6 && result["gif"] == true && result["xml"] == true;
  result["smoke"] = ok ? "ok" : "failed";
  paint(ok);
  std::printf("%s\n", result.dump().c_str());
  std::fflush(stdout);
  // Keep the canvas as drawn for the page to read.
  emscripten_exit_with_live_runtime();
}
