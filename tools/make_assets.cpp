// Builds the game's content from its readable sources: the pixel grids of
// assets/src/*.txt become PNG files, the five background layers are painted
// by the code below, and the ASCII map assets/src/level.map becomes
// assets/level0.txt.
//
//   make_assets [source_root [output_root]]     (both default to ".")
//
// Art sources hold commands, one a line ('#' starts a comment line):
//   image PATH W H            start a new transparent W x H picture, written to PATH
//   key C RRGGBB|AARRGGBB     the colour of grid character C ('.' is always transparent)
//   at X Y                    the grid rows that follow (up to a blank line) are painted at X, Y
//   copy SX SY W H DX DY      copy a rectangle of the current picture
//   flip SX SY W H DX DY      the same, mirrored left to right
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmap/screen.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB

    uint32_t& at(int x, int y) { return pixels.at(std::size_t(y) * width + x); }
};

Picture new_picture(int width, int height) {
    return Picture{width, height, std::vector<uint32_t>(std::size_t(width) * height, 0)};
}

[[noreturn]] void stop(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

void write_png(const Picture& picture, const fs::path& path) {
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (uint32_t p : picture.pixels) {
        rgba.push_back(uint8_t(p >> 16));
        rgba.push_back(uint8_t(p >> 8));
        rgba.push_back(uint8_t(p));
        rgba.push_back(uint8_t(p >> 24));
    }
    fs::create_directories(path.parent_path());
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, rgba.data(),
                        picture.width * 4))
        stop(path.string(), "cannot write");
}

// ---- pixel-grid sources -------------------------------------------------

// A source file of command lines ("#" comments and blank lines skipped), some
// followed by a block of grid rows.
struct SourceReader {
    fs::path source;
    std::ifstream in;
    int line_no = 0;

    explicit SourceReader(const fs::path& path) : source(path), in(path) {
        if (!in) stop(source.string(), "cannot read");
    }
    std::string where() const { return source.string() + ":" + std::to_string(line_no); }
    bool next_line(std::string& line) {
        if (!std::getline(in, line)) return false;
        ++line_no;
        return true;
    }
    // The next command word; its arguments are left in words.
    bool next_command(std::string& command, std::istringstream& words) {
        std::string line;
        while (next_line(line)) {
            if (line.empty() || line[0] == '#') continue;
            words.clear();
            words.str(line);
            words >> command;
            return true;
        }
        return false;
    }
};

void copy_rect(Picture& p, int sx, int sy, int w, int h, int dx, int dy, bool mirrored,
               const std::string& where) {
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || sx + w > p.width || dx + w > p.width ||
        sy + h > p.height || dy + h > p.height)
        stop(where, "rectangle outside the picture");
    Picture src = p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(dx + x, dy + y) = src.at(sx + (mirrored ? w - 1 - x : x), sy + y);
}

void build_art(const fs::path& source, const fs::path& out_root) {
    SourceReader in(source);
    std::map<char, uint32_t> keys{{'.', 0}};
    Picture picture;
    fs::path target;
    auto flush = [&] {
        if (!target.empty()) write_png(picture, out_root / target);
    };
    std::string command, line;
    std::istringstream words;
    while (in.next_command(command, words)) {
        const std::string where = in.where();
        if (command == "image") {
            flush();
            int w = 0, h = 0;
            std::string path;
            if (!(words >> path >> w >> h) || w <= 0 || h <= 0) stop(where, "bad image line");
            target = path;
            picture = new_picture(w, h);
        } else if (command == "key") {
            std::string c, hex;
            if (!(words >> c >> hex) || c.size() != 1 || (hex.size() != 6 && hex.size() != 8))
                stop(where, "bad key line");
            uint32_t v = uint32_t(std::stoul(hex, nullptr, 16));
            keys[c[0]] = hex.size() == 6 ? 0xFF000000u | v : v;
        } else if (command == "at") {
            int x0 = 0, y0 = 0;
            if (!(words >> x0 >> y0) || target.empty()) stop(where, "bad at line");
            for (int y = y0; in.next_line(line) && !line.empty(); ++y) {
                for (int x = 0; x < int(line.size()); ++x) {
                    auto key = keys.find(line[x]);
                    if (key == keys.end())
                        stop(in.where(), std::string("unknown key '") + line[x] + "'");
                    if (x0 + x >= picture.width || y >= picture.height)
                        stop(in.where(), "grid outside the picture");
                    if (line[x] != '.') picture.at(x0 + x, y) = key->second;
                }
            }
        } else if (command == "copy" || command == "flip") {
            int sx, sy, w, h, dx, dy;
            if (!(words >> sx >> sy >> w >> h >> dx >> dy) || target.empty())
                stop(where, "bad " + command + " line");
            copy_rect(picture, sx, sy, w, h, dx, dy, command == "flip", where);
        } else {
            stop(where, "unknown command '" + command + "'");
        }
    }
    flush();
}

// ---- the level ----------------------------------------------------------

// level.map: "size W H", "origin COL ROW", "tile C KIND" lines, then "map" and
// the ASCII rows placed at the origin; every other cell is empty.
void build_level(const fs::path& source, const fs::path& out_root) {
    SourceReader in(source);
    int width = 0, height = 0, col0 = 0, row0 = 0;
    std::map<char, int> kinds{{'.', 0}, {' ', 0}};
    std::vector<uint32_t> cells;
    std::string command, line;
    std::istringstream words;
    while (in.next_command(command, words)) {
        const std::string where = in.where();
        if (command == "size") {
            words >> width >> height;
            cells.assign(std::size_t(width) * height, 0);
        } else if (command == "origin") {
            words >> col0 >> row0;
        } else if (command == "tile") {
            std::string c;
            int kind = -1;
            if (!(words >> c >> kind) || c.size() != 1 || kind < 0 || kind > 20)
                stop(where, "bad tile line");
            kinds[c[0]] = kind;
        } else if (command == "map") {
            for (int row = row0; in.next_line(line); ++row) {
                for (int x = 0; x < int(line.size()); ++x) {
                    auto kind = kinds.find(line[x]);
                    if (kind == kinds.end())
                        stop(in.where(), std::string("unknown tile '") + line[x] + "'");
                    if (col0 + x >= width || row >= height)
                        stop(in.where(), "map outside the level");
                    cells[std::size_t(row) * width + col0 + x] = uint32_t(kind->second);
                }
            }
        } else {
            stop(where, "unknown command '" + command + "'");
        }
    }
    if (width <= 0 || height <= 0) stop(source.string(), "no size");
    std::string text;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            text += std::to_string(cells[std::size_t(r) * width + c]) + ",";
        text += "\n";
    }
    fs::path path = out_root / "assets/level0.txt";
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// ---- the background layers ----------------------------------------------

constexpr int layer_width = int(screen_width);          // the copies tile side by side
constexpr int layer_height = 116 + int(screen_height);  // rows 116 on fill the frame
constexpr double tau = 6.283185307179586;

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// A smooth ridge line that repeats every layer_width pixels.
double ridge(int x, std::initializer_list<double> amplitudes, uint32_t seed) {
    double y = 0;
    int k = 1;
    for (double a : amplitudes) {
        double phase = (hash(uint32_t(k), 0, seed) % 1000) / 1000.0 * tau;
        y += a * std::sin(tau * k * x / layer_width + phase);
        ++k;
    }
    return y;
}

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return uint32_t(
            std::lround(double((a >> s) & 0xFF) * (1 - t) + double((b >> s) & 0xFF) * t));
    };
    return rgb(ch(16), ch(8), ch(0));
}

// Ordered dithering keeps the gradients pixel-art rather than smooth.
double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// The colour at t (0 to 1) through a list of bands, dithered between them.
uint32_t banded(const std::vector<uint32_t>& bands, double t, int x, int y) {
    double pos = std::clamp(t, 0.0, 1.0) * double(bands.size() - 1);
    int i = int(pos);
    if (i >= int(bands.size()) - 1) return bands.back();
    return pos - i > bayer(x, y) ? bands[i + 1] : bands[i];
}

int wrap(int x) { return (x % layer_width + layer_width) % layer_width; }

// Fills everything below a ridge line: a rim pixel, then bands over `depth` rows.
void hill(Picture& p, double base, std::initializer_list<double> amplitudes, uint32_t seed,
          const std::vector<uint32_t>& bands, uint32_t rim, double depth) {
    for (int x = 0; x < layer_width; ++x) {
        const int top = std::max(0, int(std::lround(base + ridge(x, amplitudes, seed))));
        for (int y = top; y < layer_height; ++y)
            p.at(x, y) = y == top ? rim : banded(bands, (y - top) / depth, x, y);
    }
}

// Layer 1: the night sky, with stars and the moon; the only opaque layer.
Picture sky_layer() {
    Picture p = new_picture(layer_width, layer_height);
    const std::vector<uint32_t> bands{rgb(38, 40, 112), rgb(54, 62, 150), rgb(78, 92, 182),
                                      rgb(112, 122, 200), rgb(150, 140, 200)};
    for (int y = 0; y < layer_height; ++y)
        for (int x = 0; x < layer_width; ++x) {
            p.at(x, y) = banded(bands, (y - 110.0) / 214.0, x, y);
            const uint32_t h = hash(uint32_t(x), uint32_t(y), 1);
            if (y < 270 && h % 211 == 0)
                p.at(x, y) = rgb(255, 250, 220);
            else if (y < 270 && h % 97 == 0)
                p.at(x, y) = mix(p.at(x, y), rgb(230, 230, 255), 0.55);
        }
    const double mx = 188, my = 152, r = 15;
    for (int y = 0; y < layer_height; ++y)
        for (int x = 0; x < layer_width; ++x) {
            const double d = std::hypot(x - mx, y - my);
            if (d < r) {
                const bool crater = std::hypot(x - mx - 5, y - my + 3) < 4 ||
                                    std::hypot(x - mx + 4, y - my - 6) < 3;
                p.at(x, y) = crater        ? rgb(214, 206, 178)
                             : d > r - 1.5 ? rgb(236, 226, 196)
                                           : rgb(252, 246, 220);
            } else if (d < r + 6 && bayer(x, y) < (r + 6 - d) / 12) {
                p.at(x, y) = mix(p.at(x, y), rgb(200, 200, 240), 0.35);
            }
        }
    return p;
}

// Layer 2: far mountains.
Picture mountain_layer() {
    Picture p = new_picture(layer_width, layer_height);
    hill(p, 230, {18, 9, 5, 3}, 2, {rgb(120, 124, 190), rgb(100, 104, 168), rgb(84, 88, 150)},
         rgb(160, 164, 214), 90);
    return p;
}

// Layer 3: a ruined temple and broken columns standing on a hill.
constexpr uint32_t stone = rgb(104, 96, 146), stone_light = rgb(138, 128, 180),
                   stone_dark = rgb(64, 58, 100);

void stone_block(Picture& p, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            p.at(wrap(x), y) = y == y0 || x == x0           ? stone_light
                               : y == y1 - 1 || x == x1 - 1 ? stone_dark
                                                            : stone;
}

// A fluted column from `top` down into the hill; a broken one ends jagged.
void column(Picture& p, int cx, int top, int width, bool broken) {
    for (int x = cx; x < cx + width; ++x) {
        const int lx = x - cx;
        const int start = broken ? top + int(hash(uint32_t(x), 5, 23) % 5) : top + 3;
        for (int y = start; y < 300; ++y)
            p.at(x, y) = lx == 0 || (broken && y == start) ? stone_light
                         : lx == width - 1 || lx % 3 == 2  ? stone_dark
                                                           : stone;
    }
    if (!broken) stone_block(p, cx - 2, top, cx + width + 2, top + 4);
    stone_block(p, cx - 2, 284, cx + width + 2, 290);
}

Picture ruins_layer() {
    Picture p = new_picture(layer_width, layer_height);
    // the temple front: four columns under a lintel and a low pediment
    const int temple = 132, span = 17, mid = temple + (3 * span + 9) / 2;
    for (int i = 0; i < 4; ++i) column(p, temple + i * span, 214, 9, false);
    stone_block(p, temple - 4, 206, temple + 3 * span + 13, 214);
    for (int y = 190; y < 206; ++y) {
        const int half = (y - 190) * 5 / 2;
        for (int x = mid - half; x <= mid + half; ++x)
            p.at(x, y) = x == mid - half || y == 190 ? stone_light
                         : x == mid + half           ? stone_dark
                                                     : stone;
    }
    // what is left of the rest
    column(p, 24, 236, 9, true);
    column(p, 44, 254, 9, true);
    column(p, 220, 246, 9, true);
    stone_block(p, 60, 276, 84, 284);  // a fallen drum
    hill(p, 282, {5, 3, 2}, 3, {rgb(84, 76, 122), rgb(62, 56, 98), rgb(46, 42, 78)},
         rgb(120, 110, 160), 40);
    return p;
}

// Layer 4: firs around the temple's clearing, each tiers of boughs that
// flare out and step back in.
Picture forest_layer() {
    Picture p = new_picture(layer_width, layer_height);
    const uint32_t dark = rgb(30, 52, 62), mid = rgb(40, 70, 78), edge = rgb(64, 100, 104);
    const int firs[][2] = {{6, 70},   {28, 88},  {50, 62},  {78, 80}, {104, 66},
                           {124, 48}, {210, 58}, {232, 84}, {250, 60}};  // centre, height
    for (auto [cx, height] : firs) {
        const int top = 296 - height, tier = 9;
        for (int y = top; y < 300; ++y) {
            const int d = y - top;
            const int half = d * 12 / height + (d % tier) * 5 / tier + (d > 0 ? 1 : 0);
            for (int dx = -half; dx <= half; ++dx)
                p.at(wrap(cx + dx), y) = dx == -half || d % tier == 0 ? edge
                                         : dx > half / 2              ? dark
                                                                      : mid;
        }
    }
    hill(p, 296, {3, 2}, 13, {mid, dark}, edge, 40);
    return p;
}

// Layer 5: the nearest grass along the bottom edge.
Picture near_layer() {
    Picture p = new_picture(layer_width, layer_height);
    const uint32_t dark = rgb(22, 36, 30), mid = rgb(34, 58, 40), tip = rgb(70, 104, 62);
    for (int x = 0; x < layer_width; ++x) {
        const int ground = 306 + int(std::lround(ridge(x, {3, 2, 1.5}, 17)));
        const int blade = int(hash(uint32_t(x), 0, 19) % 9);
        const int top = ground - (blade > 5 ? blade : blade / 2);
        for (int y = top; y < layer_height; ++y)
            p.at(x, y) = y == top ? tip : banded({mid, dark}, (y - ground) / 14.0, x, y);
    }
    return p;
}

void build_backgrounds(const fs::path& out_root) {
    write_png(sky_layer(), out_root / "assets/backgrounds/1.png");
    write_png(mountain_layer(), out_root / "assets/backgrounds/2.png");
    write_png(ruins_layer(), out_root / "assets/backgrounds/3.png");
    write_png(forest_layer(), out_root / "assets/backgrounds/4.png");
    write_png(near_layer(), out_root / "assets/backgrounds/5.png");
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path source_root = argc > 1 ? argv[1] : ".";
    const fs::path out_root = argc > 2 ? argv[2] : ".";
    try {
        std::vector<fs::path> sources;
        for (const auto& entry : fs::directory_iterator(source_root / "assets/src"))
            if (entry.path().extension() == ".txt") sources.push_back(entry.path());
        std::sort(sources.begin(), sources.end());
        for (const auto& source : sources) build_art(source, out_root);
        build_level(source_root / "assets/src/level.map", out_root);
        build_backgrounds(out_root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
