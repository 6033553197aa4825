// Uses every library of the web build once, in the browser, and draws the result: a PNG written
// and read back (libspng, zlib), text rendered with a TrueType font (FreeType), an MP3 decoder
// registered (SDL2_mixer), rows stored and read (SQLite), a GIF written and read (giflib), an
// XML document parsed (pugixml). It prints one JSON line and paints the canvas green when all
// passed, red otherwise.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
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

int textWidth() {
  TTF_Font* font = TTF_OpenFont("/fonts/LiberationSans-Regular.ttf", 24);
  if (!font) return 0;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Playroom", SDL_Color{255, 255, 255, 255});
  int w = text ? text->w : 0;
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  return w;
}

bool mp3Decoder() { return (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0; }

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
  EGifPutImageDesc(out, 0, 0, 4, 2, false, nullptr);
  GifPixelType line[4] = {0, 1, 1, 0};
  EGifPutLine(out, line, 4);
  EGifPutLine(out, line, 4);
  GifFreeMapObject(map);
  if (EGifCloseFile(out, &error) != GIF_OK) return false;
  GifFileType* in = DGifOpenFileName(path, &error);
  if (!in || DGifSlurp(in) != GIF_OK) return false;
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

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::printf("{\"smoke\":\"no-video\",\"error\":\"%s\"}\n", SDL_GetError());
    return 1;
  }
  nlohmann::json result = {
      {"png", pngRoundTrip()},     {"textWidth", textWidth()},
      {"mp3", mp3Decoder()},       {"sqlite", sqliteRows()}, {"gif", gifRoundTrip()},
      {"xml", xmlParses()},        {"sdl", SDL_GetRevision()}, {"sqliteVersion", sqlite3_libversion()}};
  bool ok = result["png"] == true && result["textWidth"] > 40 &&
            result["mp3"] == true && result["sqlite"] == 6 && result["gif"] == true &&
            result["xml"] == true;
  result["smoke"] = ok ? "ok" : "failed";

  SDL_Window* window = SDL_CreateWindow("smoke", 0, 0, 320, 240, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (ok)
    SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);
  else
    SDL_SetRenderDrawColor(renderer, 200, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  result["renderer"] = info.name ? info.name : "";
  std::printf("%s\n", result.dump().c_str());
  std::fflush(stdout);
  // Keep the canvas as drawn for the page to read.
  emscripten_exit_with_live_runtime();
}
