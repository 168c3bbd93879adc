// Draws the pictures of the launch, menu and loading dialogs into the GUI
// folder given as the only argument. Every picture is drawn here from
// gradients, rounded shapes and text in Noto Sans CJK; nothing is copied.
// Shapes are drawn at twice the size and halved, which smooths their edges.
// Build and run with tools/make_gui_art.sh.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSuper = 2;  // supersampling factor of every canvas

struct Rgba
{
    float r, g, b, a;  // 0..1, not premultiplied
};

Rgba Hex(unsigned rgb, float alpha = 1.0f)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The palette every dialog shares.
const Rgba kNightTop = Hex(0x0A1222);
const Rgba kNightHorizon = Hex(0x2B3E66);
const Rgba kGlow = Hex(0x8E6BB4);
const Rgba kGround = Hex(0x0C121C);
const Rgba kHills = Hex(0x131D33);
const Rgba kRail = Hex(0x9AA8C6);
const Rgba kSleeper = Hex(0x1C2537);
const Rgba kLilac = Hex(0xAA78C8);  // the chosen option colour of the menu
const Rgba kPanel = Hex(0x0F1829, 0.94f);
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kMuted = Hex(0xB8C2D8);

// An RGBA picture drawn at kSuper times its final size.
class Canvas
{
public:
    Canvas(int width, int height) : w(width * kSuper), h(height * kSuper), pixels(size_t(w) * h, Rgba{0, 0, 0, 0}) {}

    int Width() const { return w; }
    int Height() const { return h; }

    void Blend(int x, int y, Rgba c, float coverage = 1.0f)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        float a = c.a * coverage;
        if (a <= 0.0f)
            return;
        Rgba& d = pixels[size_t(y) * w + x];
        float outA = a + d.a * (1.0f - a);
        if (outA <= 0.0f)
            return;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / outA;
        d.a = outA;
    }

    // Top-to-bottom gradient over rows y0..y1 (canvas pixels).
    void VerticalGradient(int y0, int y1, Rgba top, Rgba bottom)
    {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            Rgba c = Mix(top, bottom, float(y - y0) / float(std::max(1, y1 - y0 - 1)));
            for (int x = 0; x < w; ++x)
                Blend(x, y, c);
        }
    }

    // A soft radial glow centred at (cx, cy) with radii rx, ry.
    void Glow(float cx, float cy, float rx, float ry, Rgba c)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float dx = (x - cx) / rx, dy = (y - cy) / ry;
                float d = dx * dx + dy * dy;
                if (d < 1.0f)
                    Blend(x, y, c, (1.0f - d) * (1.0f - d));
            }
    }

    // A rounded rectangle (canvas pixels); shade(t) gives the colour at
    // relative height t, and a border of the given width in its own colour.
    template <typename Shade>
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Shade shade, float border = 0.0f,
                     Rgba borderColor = {0, 0, 0, 0})
    {
        for (int y = int(y0); y < int(std::ceil(y1)); ++y)
            for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float qx = std::max({x0 + radius - px, px - (x1 - radius), 0.0f});
                float qy = std::max({y0 + radius - py, py - (y1 - radius), 0.0f});
                float inside = radius - std::sqrt(qx * qx + qy * qy);  // distance to the edge, > 0 inside
                if (inside <= -0.5f)
                    continue;
                float coverage = std::min(1.0f, inside + 0.5f);
                Blend(x, y, shade((py - y0) / (y1 - y0)), coverage);
                if (border > 0.0f && inside < border + 0.5f)
                    Blend(x, y, borderColor, coverage * std::min(1.0f, border + 0.5f - inside));
            }
    }

    // A convex polygon given clockwise or anticlockwise.
    void Polygon(const std::vector<SDL_FPoint>& points, Rgba c)
    {
        float minY = h, maxY = 0, minX = w, maxX = 0;
        for (auto& p : points) {
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        }
        for (int y = std::max(0, int(minY)); y < std::min(h, int(maxY) + 1); ++y)
            for (int x = std::max(0, int(minX)); x < std::min(w, int(maxX) + 1); ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                bool positive = false, negative = false;
                for (size_t i = 0; i < points.size(); ++i) {
                    const SDL_FPoint& a = points[i];
                    const SDL_FPoint& b = points[(i + 1) % points.size()];
                    float cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
                    positive |= cross > 0;
                    negative |= cross < 0;
                }
                if (!(positive && negative))
                    Blend(x, y, c);
            }
    }

    // Text centred at (cx, baseline-ish y) in canvas pixels; letter spacing in
    // canvas pixels between glyphs when spacing > 0.
    void Text(TTF_Font* font, const std::string& text, float cx, float cy, Rgba c, float spacing = 0.0f)
    {
        std::vector<std::string> pieces;
        if (spacing > 0.0f) {
            for (size_t i = 0; i < text.size();) {
                size_t n = 1;
                unsigned char lead = text[i];
                if (lead >= 0xF0) n = 4;
                else if (lead >= 0xE0) n = 3;
                else if (lead >= 0xC0) n = 2;
                pieces.push_back(text.substr(i, n));
                i += n;
            }
        } else {
            pieces.push_back(text);
        }
        std::vector<SDL_Surface*> glyphs;
        float total = 0;
        for (auto& piece : pieces) {
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(raw);
            glyphs.push_back(s);
            if (s)
                total += s->w;
        }
        total += spacing * float(pieces.size() - 1);
        float x = cx - total / 2;
        for (SDL_Surface* s : glyphs) {
            if (!s)
                continue;
            int top = int(cy - s->h / 2.0f);
            for (int y = 0; y < s->h; ++y) {
                const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
                for (int gx = 0; gx < s->w; ++gx)
                    Blend(int(x) + gx, top + y, c, row[gx * 4 + 3] / 255.0f);
            }
            x += s->w + spacing;
            SDL_FreeSurface(s);
        }
    }

    // Halves the canvas by kSuper and writes it as an RGBA (or RGB) PNG.
    bool Save(const std::string& path, bool opaque) const
    {
        int ow = w / kSuper, oh = h / kSuper;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
        if (!out)
            return false;
        for (int y = 0; y < oh; ++y) {
            Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < ow; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < kSuper; ++sy)
                    for (int sx = 0; sx < kSuper; ++sx) {
                        const Rgba& p = pixels[size_t(y * kSuper + sy) * w + x * kSuper + sx];
                        r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                    }
                float n = float(kSuper * kSuper);
                Uint8* px = row + x * 4;
                px[0] = Uint8(std::lround(a > 0 ? 255 * r / a : 0));
                px[1] = Uint8(std::lround(a > 0 ? 255 * g / a : 0));
                px[2] = Uint8(std::lround(a > 0 ? 255 * b / a : 0));
                px[3] = opaque ? 255 : Uint8(std::lround(255 * a / n));
            }
        }
        SDL_Surface* saved = out;
        if (opaque)
            saved = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGB24, 0);
        bool ok = saved && IMG_SavePNG(saved, path.c_str()) == 0;
        if (saved != out)
            SDL_FreeSurface(saved);
        SDL_FreeSurface(out);
        if (!ok)
            std::fprintf(stderr, "make_gui_art: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        return ok;
    }

private:
    int w, h;
    std::vector<Rgba> pixels;
};

struct Fonts
{
    TTF_Font* Open(bool bold, int size)
    {
        const char* file = bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                                : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        TTF_Font* font = TTF_OpenFontIndex(file, size * kSuper, 1);  // face 1: the Korean cut
        if (!font)
            std::fprintf(stderr, "make_gui_art: %s\n", TTF_GetError());
        else
            opened.push_back(font);
        return font;
    }
    ~Fonts()
    {
        for (TTF_Font* f : opened)
            TTF_CloseFont(f);
    }
    std::vector<TTF_Font*> opened;
};

// A deterministic scatter of small values for the stars.
unsigned Next(unsigned& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Night sky over a line that runs straight to the horizon: the backdrop of
// the menu, the title screen and the loading screen.
void DrawRailwayNight(Canvas& c)
{
    int w = c.Width(), h = c.Height();
    float horizon = h * 0.60f;
    c.VerticalGradient(0, int(horizon), kNightTop, kNightHorizon);
    c.Glow(w * 0.5f, horizon, w * 0.55f, h * 0.22f, Hex(0x8E6BB4, 0.45f));
    unsigned seed = 7;
    for (int i = 0; i < 140; ++i) {
        float x = Next(seed) % w, y = Next(seed) % int(horizon * 0.8f);
        float size = 1.0f + (Next(seed) % 3);
        float bright = 0.35f + (Next(seed) % 60) / 100.0f;
        c.RoundedRect(x, y, x + size * kSuper, y + size * kSuper, size * kSuper / 2, [&](float) { return Hex(0xDDE6FF, bright); });
    }
    // Two ranges of hills, the far one lighter.
    for (int range = 0; range < 2; ++range) {
        Rgba tone = range == 0 ? Mix(kHills, kNightHorizon, 0.45f) : kHills;
        float base = horizon + (range == 0 ? 2.0f : 6.0f);
        float step = w / 24.0f;
        for (int i = 0; i < 24; ++i) {
            float x0 = i * step, x1 = x0 + step;
            float phase = range * 1.7f;
            float h0 = (range == 0 ? 0.06f : 0.09f) * h * (0.6f + 0.4f * std::sin(i * 0.9f + phase) * std::sin(i * 0.37f + phase));
            float h1 = (range == 0 ? 0.06f : 0.09f) * h * (0.6f + 0.4f * std::sin((i + 1) * 0.9f + phase) * std::sin((i + 1) * 0.37f + phase));
            c.Polygon({{x0, base}, {x0, base - h0}, {x1, base - h1}, {x1, base}}, tone);
        }
    }
    c.VerticalGradient(int(horizon) + 4, h, Mix(kGround, kHills, 0.5f), kGround);
    // The track: sleepers, then two rails meeting at the vanishing point.
    float vx = w * 0.5f, vy = horizon + 4;
    auto along = [&](float u, float depth) {  // u: -1 left .. 1 right at the bottom, depth 0 bottom .. 1 horizon
        return SDL_FPoint{vx + (u * w * 0.21f) * (1 - depth), vy + (h - vy) * (1 - depth)};
    };
    for (int i = 0; i < 40; ++i) {
        float d0 = 1.0f - 1.0f / (1.0f + i * 0.35f);
        float d1 = 1.0f - 1.0f / (1.0f + i * 0.35f + 0.12f);
        c.Polygon({along(-1.35f, d0), along(1.35f, d0), along(1.35f, d1), along(-1.35f, d1)}, kSleeper);
    }
    for (float side : {-1.0f, 1.0f}) {
        float inner = side * 1.0f, outer = side * 1.07f;
        c.Polygon({along(inner, 0), along(outer, 0), along(outer, 0.999f), along(inner, 0.999f)}, kRail);
        c.Polygon({along(inner, 0), along(inner + side * 0.02f, 0), along(inner + side * 0.02f, 0.999f), along(inner, 0.999f)},
                  Hex(0xE7DDF5));
    }
    // A signal light far down the line.
    c.Glow(vx + w * 0.035f, vy - h * 0.04f, w * 0.012f, w * 0.012f, Hex(0x9CFFB0, 0.9f));
}

// The game's word mark: the maker's name spaced out above the title.
void DrawWordMark(Canvas& c, Fonts& fonts, float cx, float cy, float scale)
{
    TTF_Font* maker = fonts.Open(false, int(40 * scale));
    TTF_Font* title = fonts.Open(true, int(170 * scale));
    if (!maker || !title)
        return;
    float s = kSuper * scale;
    c.Text(maker, "CORVANE", cx, cy - 120 * s, kLilac, 26 * s);
    c.Text(title, "RAILUX 2", cx + 4 * s, cy + 6 * s, Hex(0x000000, 0.45f), 10 * s);
    c.Text(title, "RAILUX 2", cx, cy, kWhite, 10 * s);
    c.RoundedRect(cx - 260 * s, cy + 110 * s, cx + 260 * s, cy + 116 * s, 3 * s, [&](float) { return kLilac; });
}

bool DrawEngineLogo(Fonts& fonts, const std::string& path)
{
    Canvas c(1280, 720);
    int w = c.Width(), h = c.Height();
    c.VerticalGradient(0, h, Hex(0x0B0F18), Hex(0x121826));
    float cx = w / 2.0f, cy = h * 0.34f;
    // A wheel: rim, hub and six spokes.
    float r = h * 0.13f;
    for (int i = 0; i < 6; ++i) {
        float a = float(M_PI) * i / 3.0f;
        float dx = std::cos(a), dy = std::sin(a), nx = -dy * r * 0.06f, ny = dx * r * 0.06f;
        c.Polygon({{cx + nx, cy + ny}, {cx + dx * r + nx, cy + dy * r + ny}, {cx + dx * r - nx, cy + dy * r - ny}, {cx - nx, cy - ny}}, kLilac);
    }
    c.RoundedRect(cx - r, cy - r, cx + r, cy + r, r, [&](float) { return Hex(0, 0); }, r * 0.14f, kLilac);
    c.RoundedRect(cx - r * 0.22f, cy - r * 0.22f, cx + r * 0.22f, cy + r * 0.22f, r * 0.22f, [&](float) { return kWhite; });
    TTF_Font* big = fonts.Open(true, 64);
    TTF_Font* mid = fonts.Open(false, 26);
    TTF_Font* small = fonts.Open(false, 22);
    if (!big || !mid || !small)
        return false;
    c.Text(big, "RAILUX ENGINE", cx, h * 0.58f, kWhite, 8 * kSuper);
    c.Text(mid, "Our own engine on free libraries", cx, h * 0.68f, kMuted);
    c.Text(small, "SDL2   \xC2\xB7   OpenGL ES   \xC2\xB7   OpenAL Soft   \xC2\xB7   libzip   \xC2\xB7   pugixml   \xC2\xB7   SDL2_image   \xC2\xB7   SDL2_ttf",
           cx, h * 0.78f, Hex(0x8A95AD));
    return c.Save(path, true);
}

bool DrawTitleScreen(Fonts& fonts, const std::string& path)
{
    Canvas c(1280, 720);
    DrawRailwayNight(c);
    DrawWordMark(c, fonts, c.Width() / 2.0f, c.Height() * 0.30f, 1.0f);
    return c.Save(path, true);
}

bool DrawBackground(const std::string& path)
{
    Canvas c(1280, 720);
    DrawRailwayNight(c);
    return c.Save(path, true);
}

bool DrawLoadingScreen(Fonts& fonts, const std::string& path)
{
    Canvas c(1280, 720);
    DrawRailwayNight(c);
    DrawWordMark(c, fonts, c.Width() * 0.80f, c.Height() * 0.80f, 0.42f);
    return c.Save(path, true);
}

bool DrawMenuTitle(Fonts& fonts, const std::string& path)
{
    Canvas c(640, 240);
    DrawWordMark(c, fonts, c.Width() / 2.0f, c.Height() * 0.58f, 0.62f);
    return c.Save(path, false);
}

// Light grey so the dialog's state colours tint it; a lighter top edge and a
// darker bottom edge make it read as raised.
bool DrawButton(const std::string& path)
{
    Canvas c(256, 64);
    float w = c.Width(), h = c.Height(), r = 14 * kSuper;
    c.RoundedRect(0, 0, w, h, r, [&](float) { return Hex(0x7C7C84); });
    c.RoundedRect(0, 0, w, h - 3 * kSuper, r, [&](float t) { return Mix(Hex(0xFFFFFF), Hex(0xD6D6DE), t); }, 1.5f * kSuper,
                  Hex(0xFFFFFF, 0.9f));
    return c.Save(path, false);
}

// A dark translucent card with a lilac rim, behind every panel but the main one.
bool DrawPanel(const std::string& path, int width, int height)
{
    Canvas c(width, height);
    float r = 14 * kSuper;
    c.RoundedRect(0, 0, c.Width(), c.Height(), r, [&](float t) { return Mix(kPanel, Hex(0x0B1220, 0.96f), t); }, 1.5f * kSuper,
                  Hex(0xAA78C8, 0.85f));
    return c.Save(path, false);
}

// The inset behind a list.
bool DrawListFrame(const std::string& path, int width, int height)
{
    Canvas c(width, height);
    c.RoundedRect(0, 0, c.Width(), c.Height(), 8 * kSuper, [&](float) { return Hex(0x070C16, 0.85f); }, 1.0f * kSuper,
                  Hex(0x3C4C70));
    return c.Save(path, false);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gui_art GUI_FOLDER\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_gui_art: %s\n", TTF_GetError());
        return 1;
    }
    std::string dir = argv[1];
    bool ok = true;
    {
        Fonts fonts;
        ok &= DrawEngineLogo(fonts, dir + "/logo_engine.png");
        ok &= DrawTitleScreen(fonts, dir + "/logo_title.png");
        ok &= DrawBackground(dir + "/background.png");
        ok &= DrawLoadingScreen(fonts, dir + "/loading.png");
        ok &= DrawMenuTitle(fonts, dir + "/title.png");
        ok &= DrawButton(dir + "/button.png");
        ok &= DrawPanel(dir + "/panel.png", 720, 440);
        ok &= DrawListFrame(dir + "/list_wide.png", 600, 260);
        ok &= DrawListFrame(dir + "/list_half.png", 300, 260);
    }
    TTF_Quit();
    return ok ? 0 : 1;
}
