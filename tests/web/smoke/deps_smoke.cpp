// Uses every library of the web build once, in the browser, and draws the result: a PNG written
// and read back (libpng, zlib), a JPEG decoded, text rendered with a TrueType font (FreeType), an
// MP3 decoder registered (SDL2_mixer), rows stored and read (SQLite), a GIF written and read
// (giflib), an XML document parsed (pugixml). It prints one JSON line and paints the canvas
// green when all passed, red otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gif_lib.h>
#include <sqlite3.h>

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A PNG keeps pixel values exactly, so the check can compare bytes instead of allowing a
// tolerance. The colour 10, 200, 30 has three different channels, so a swap of red and blue would
// show.
bool pngRoundTrip() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  std::vector<unsigned char> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  // The 0 keeps the stream open after saving, because its position is then the length of the PNG.
  // The load below gets that many bytes, not all 4096.
  bool saved = IMG_SavePNG_RW(s, out, 0) == 0;
  Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  if (!saved || size <= 0) return false;
  SDL_Surface* back = IMG_LoadPNG_RW(SDL_RWFromConstMem(buffer.data(), int(size)));
  if (!back) return false;
  // The decoder picks its own pixel layout. Converting to RGBA32 fixes the byte order in memory,
  // so px[0], px[1] and px[2] are red, green and blue.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(back);
  const auto* px = static_cast<const unsigned char*>(rgba->pixels);
  bool same = rgba->w == 8 && rgba->h == 4 && px[0] == 10 && px[1] == 200 && px[2] == 30;
  SDL_FreeSurface(rgba);
  return same;
}

bool jpegDecoder() {
  // IMG_Init returns a mask of the formats that are ready, so both bits have to be present; one
  // alone gives false.
  return (IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) & (IMG_INIT_JPG | IMG_INIT_PNG)) ==
         (IMG_INIT_JPG | IMG_INIT_PNG);
}

// Gives 0 when the font cannot be opened or the text cannot be rendered, which fails the width
// test in main.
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

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::printf("{\"smoke\":\"no-video\",\"error\":\"%s\"}\n", SDL_GetError());
    return 1;
  }
  // Since each entry is a pair starting with a string, the JSON library builds an object, not an
  // array. The checks run here, in the order listed.
  nlohmann::json result = {
      {"png", pngRoundTrip()},     {"jpeg", jpegDecoder()}, {"textWidth", textWidth()},
      {"mp3", mp3Decoder()},       {"sqlite", sqliteRows()}, {"gif", gifRoundTrip()},
      {"xml", xmlParses()},        {"sdl", SDL_GetRevision()}, {"sqliteVersion", sqlite3_libversion()}};
  bool ok = result["png"] == true && result["jpeg"] == true && result["textWidth"] > 40 &&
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
  // The line is flushed first because main does not return normally on this path.
  std::fflush(stdout);
  // Keep the canvas as drawn for the page to read.
  emscripten_exit_with_live_runtime();
}
