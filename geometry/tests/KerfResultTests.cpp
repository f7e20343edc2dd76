// Kerf compensation's and the allowance pass's exact results: a few hundred islands (the benchmark's stars,
// random outlines with arcs, spikes, collinear runs, tiny and zero-length elements, holes, inch-sized and
// far-off parts, full circles) go through kerfIsland, and with allowances on their edges through the
// allowance pass, and every double left is written out bit for bit. Each family's digest was taken from the
// passes before their angle work was shortened; a faster pass must leave every bit as it was.

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/NotchElement.h"
#include "geometry/tests/ContourWorkKit.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class KerfResultTest : public UnitsTest {
protected:
    LeadShaperInstalled leadShaper;
    ContourTables tables;
};

// A small generator of our own, so that the inputs are the same under every library.
class Sequence {
public:
    explicit Sequence(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / 9007199254740992.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return int(next() * n); }

private:
    uint64_t state;
};

// Appends the bits of the doubles, the ints as they are.
class Dump {
public:
    void value(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        char text[20];
        std::snprintf(text, sizeof text, "%016" PRIx64 " ", bits);
        out += text;
    }
    void value(int64_t v) { out += std::to_string(v) + " "; }
    void text(const std::string& s) { out += s + " "; }

    void island(const Island& island, int result)
    {
        value(int64_t(result));
        value(int64_t(island.pathCount()));
        for (int p = 0; p < island.pathCount(); ++p) {
            IslandPath* path = island.path(p);
            if (!path) {
                text("-");
                continue;
            }
            text(std::string(path->name.c_str()));
            value(int64_t(path->processKind));
            for (PathElement* e : path->elements) {
                if (!e) {
                    text("0");
                    continue;
                }
                value(int64_t(e->typeId()));
                value(int64_t(e->flags));
                if (e->kind == KindLine) {
                    auto* line = static_cast<LineElement*>(e);
                    value(line->x1), value(line->y1), value(line->x2), value(line->y2);
                } else if (e->kind == KindArc || e->kind == KindCircle) {
                    auto* arc = static_cast<CircularElement*>(e);
                    value(arc->cx), value(arc->cy), value(arc->r), value(arc->angleStart);
                    if (e->kind == KindArc)
                        value(static_cast<ArcElement*>(e)->angleEnd);
                    value(int64_t(arc->clockwise));
                } else {
                    const Point3 a = e->startPoint(), b = e->endPoint();
                    value(a.x), value(a.y), value(b.x), value(b.y);
                }
            }
            text("|");
        }
        text("\n");
    }

    uint64_t digest() const
    {
        uint64_t h = 14695981039346656037ULL;
        for (unsigned char c : out) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        return h;
    }

    std::string out;
};

// One edge of an outline: a line, or an arc through the point lifted off the chord's middle by the bulge
// (a share of the chord, to the left of the direction of travel).
struct Edge {
    Point3 from, to;
    double bulge = 0;
};

PathElement* EdgeElement(const Edge& edge)
{
    if (edge.bulge != 0) {
        const double dx = edge.to.x - edge.from.x, dy = edge.to.y - edge.from.y;
        const Point3 top((edge.from.x + edge.to.x) / 2 - dy * edge.bulge, (edge.from.y + edge.to.y) / 2 + dx * edge.bulge);
        Point3 centre;
        double r = 0, a = 0, b = 0;
        bool clockwise = false;
        if (ArcThroughThreePoints(edge.from, top, edge.to, centre, r, a, b, clockwise))
            return new ArcElement(centre.x, centre.y, r, a, b, clockwise ? 1 : 0);
    }
    return LineElement::fromPoints(edge.from, edge.to);
}

// The outline through the corners, each edge on a path of its own or runs of them sharing one.
Island* Outline(int32_t kind, const std::vector<Edge>& edges, Sequence& random, int32_t side, bool shared)
{
    auto* island = new Island(kind);
    IslandPath* path = nullptr;
    for (const Edge& edge : edges) {
        if (!path || !shared || random.below(4) == 0) {
            path = new IslandPath(random.below(12) == 0 ? "PT" : "CT", side);
            island->appendPath(path);
        }
        path->append(EdgeElement(edge));
    }
    return island;
}

std::vector<Edge> Closed(const std::vector<Point3>& corners)
{
    std::vector<Edge> edges;
    for (size_t i = 0; i < corners.size(); ++i)
        edges.push_back({corners[i], corners[(i + 1) % corners.size()]});
    return edges;
}

// Corners about the centre at the radii, clockwise when asked.
std::vector<Point3> Around(const Point3& centre, const std::vector<double>& radii, bool clockwise, double turn = 0)
{
    std::vector<Point3> corners;
    const double n = double(radii.size());
    for (size_t i = 0; i < radii.size(); ++i) {
        const double a = turn + (clockwise ? -360.0 : 360.0) * double(i) / n;
        corners.emplace_back(centre.x + radii[i] * cosd(a), centre.y + radii[i] * sind(a));
    }
    return corners;
}

struct Case {
    Island* island;
    int loose;
    bool relieve;
};

// The benchmark's star: every edge on a path of its own, every other corner 10 in.
Island* BenchStar(int n, double radius)
{
    std::vector<double> radii;
    for (int i = 0; i < n; ++i)
        radii.push_back(i % 2 ? radius - 10 : radius);
    auto* island = new Island(IslandOuter);
    for (const Edge& edge : Closed(Around(Point3(0, 0), radii, true))) {
        auto* path = new IslandPath("CT", 1);
        path->append(LineElement::fromPoints(edge.from, edge.to));
        path->setPathValue(2);
        island->appendPath(path);
    }
    return island;
}

std::vector<Case> Family(int family, bool metric)
{
    std::vector<Case> cases;
    Sequence random(uint64_t(family) * 2 + (metric ? 1 : 0));
    auto add = [&](Island* island) { cases.push_back({island, random.below(2), random.below(3) == 0}); };
    auto radii = [&](int n, double lo, double hi) {
        std::vector<double> r;
        for (int i = 0; i < n; ++i)
            r.push_back(random.between(lo, hi));
        return r;
    };
    // Scale and place: inch-sized and far-off parts keep the shapes of the plain ones.
    auto placed = [](std::vector<Edge> edges, double scale, const Point3& at) {
        for (Edge& e : edges) {
            e.from = Point3(at.x + e.from.x * scale, at.y + e.from.y * scale);
            e.to = Point3(at.x + e.to.x * scale, at.y + e.to.y * scale);
        }
        return edges;
    };
    auto withArcs = [&](std::vector<Edge> edges, int share, double most) {
        for (Edge& e : edges)
            if (random.below(share) == 0)
                e.bulge = random.between(-most, most);
        return edges;
    };
    switch (family) {
    case 0:   // the benchmark's three star families at several sizes
        for (int n : {100, 250, 1000, 2500})
            add(BenchStar(n, 1000));
        for (int n : {100, 400, 1000})
            add(BenchStar(n, n));
        for (int n : {1000, 2000})
            add(BenchStar(n, n / 10.0));
        break;
    case 1:   // random outlines with arcs
        for (int k = 0; k < 50; ++k) {
            const int n = 3 + random.below(40);
            const bool clockwise = random.below(2) == 0;
            add(Outline(IslandOuter, withArcs(Closed(Around(Point3(0, 0), radii(n, 40, 200), clockwise)), 3, 0.4),
                        random, clockwise ? 1 : 2, random.below(2) == 0));
        }
        break;
    case 2:   // spikes: narrow teeth of any depth
        for (int k = 0; k < 40; ++k) {
            const int n = 2 * (4 + random.below(30));
            std::vector<double> r;
            for (int i = 0; i < n; ++i)
                r.push_back(i % 2 ? random.between(5, 95) : 100);
            add(Outline(IslandOuter, Closed(Around(Point3(0, 0), r, random.below(2) == 0, random.between(0, 360))),
                        random, 1 + random.below(2), random.below(2) == 0));
        }
        break;
    case 3:   // collinear runs: every edge split into pieces, some of them short
        for (int k = 0; k < 30; ++k) {
            std::vector<Edge> edges;
            for (const Edge& e : Closed(Around(Point3(0, 0), radii(3 + random.below(8), 50, 150), true))) {
                const int pieces = 1 + random.below(5);
                std::vector<double> cuts = {0, 1};
                for (int p = 1; p < pieces; ++p)
                    cuts.insert(cuts.end() - 1, random.below(4) == 0 ? cuts[cuts.size() - 2] + 1e-4 : random.next());
                std::sort(cuts.begin(), cuts.end());
                for (size_t p = 0; p + 1 < cuts.size(); ++p) {
                    auto at = [&](double f) {
                        return Point3(e.from.x + (e.to.x - e.from.x) * f, e.from.y + (e.to.y - e.from.y) * f);
                    };
                    edges.push_back({at(cuts[p]), at(cuts[p + 1])});
                }
            }
            add(Outline(IslandOuter, edges, random, 1, random.below(2) == 0));
        }
        break;
    case 4:   // tiny edges, tiny arcs and corners given twice
        for (int k = 0; k < 30; ++k) {
            std::vector<Point3> corners = Around(Point3(0, 0), radii(4 + random.below(20), 30, 90), true);
            std::vector<Edge> edges;
            for (const Edge& e : Closed(corners)) {
                const int what = random.below(4);
                if (what == 0) {
                    edges.push_back({e.from, e.from});   // zero length
                } else if (what == 1) {
                    const double d = random.between(1e-6, 2e-3);
                    const Point3 step(e.from.x + d, e.from.y + d * random.between(-1, 1));
                    edges.push_back({e.from, step, random.below(2) ? 0.3 : 0});
                    edges.push_back({step, e.to});
                    continue;
                }
                edges.push_back(e);
            }
            add(Outline(IslandOuter, edges, random, 1, random.below(2) == 0));
        }
        break;
    case 5:   // holes, either way round, some with arcs
        for (int k = 0; k < 40; ++k) {
            const bool clockwise = random.below(2) == 0;
            std::vector<Edge> edges = Closed(Around(Point3(500, 300), radii(3 + random.below(25), 8, 60), clockwise));
            add(Outline(IslandInner, withArcs(edges, 4, 0.3), random, 1 + random.below(2), random.below(2) == 0));
        }
        break;
    case 6:   // inch-sized parts
        for (int k = 0; k < 30; ++k) {
            const bool clockwise = random.below(2) == 0;
            std::vector<Edge> edges = Closed(Around(Point3(0, 0), radii(3 + random.below(30), 40, 200), clockwise));
            add(Outline(k % 3 ? IslandOuter : IslandInner, placed(withArcs(edges, 3, 0.4), 0.02, Point3(3, 7)),
                        random, clockwise ? 1 : 2, random.below(2) == 0));
        }
        break;
    case 7:   // far from the origin, and large
        for (int k = 0; k < 30; ++k) {
            const bool clockwise = random.below(2) == 0;
            std::vector<Edge> edges = Closed(Around(Point3(0, 0), radii(3 + random.below(30), 40, 200), clockwise));
            const double scale = k % 2 ? 1 : 100;
            add(Outline(IslandOuter, placed(withArcs(edges, 3, 0.4), scale, Point3(random.between(-1e7, 1e7), 3.5e6)),
                        random, clockwise ? 1 : 2, random.below(2) == 0));
        }
        break;
    case 8:   // full circles, outlines and holes, from far bigger than the kerf to smaller than half of it
              // (whose island gets its paths back), and circles of two half arcs on one path or on two
        for (double r : {0.02, 0.4, 0.9, 1.0, 1.5, 5.0, 50.0, 300.0})
            for (int32_t kind : {IslandOuter, IslandInner})
                for (int clockwise : {0, 1}) {
                    const double at = random.between(0, 360);
                    auto* island = new Island(kind);
                    auto* path = new IslandPath("CT", 1 + random.below(2));
                    path->append(new CircleElement(20, -30, r, at, clockwise));
                    island->appendPath(path);
                    add(island);
                    island = new Island(kind);
                    path = new IslandPath("CT", 1 + random.below(2));
                    island->appendPath(path);
                    const double half = clockwise ? -180 : 180;
                    path->append(new ArcElement(-5, 8, r, at, NormaliseAngle(at + half), clockwise));
                    if (random.below(2) == 0) {
                        path = new IslandPath("CT", path->directionCode);
                        island->appendPath(path);
                    }
                    path->append(new ArcElement(-5, 8, r, NormaliseAngle(at + half), at, clockwise));
                    add(island);
                }
        break;
    default:
        break;
    }
    return cases;
}

// The digests of the pass as it was, by family, metric then inch.
struct Expected {
    const char* family;
    uint64_t metric, inch;
};
constexpr Expected Digests[] = {
    {"benchmark stars", 0xf28021960510a4c8, 0x84c6ae5e60f5190c},
    {"random outlines with arcs", 0x60868f9ab7c75f94, 0x31695a54e7dcf81f},
    {"spikes", 0xf595875c27d55793, 0xf210eefc11140cca},
    {"collinear runs", 0xfb70fb45d4d26df7, 0x61f88ce79a0f7808},
    {"tiny and repeated corners", 0x2d6df89ee13f0c49, 0xca5cd92641e2f457},
    {"holes", 0x360e2f9e3d0963e5, 0x376747b222343f8b},
    {"inch-sized parts", 0x8450a85239f86599, 0x7e9aa25eb98c9e08},
    {"far-off parts", 0xe5bb80f23338dc47, 0x65e71ccc62e12b3b},
    {"full circles", 0x7a34e1045f218143, 0x428e4d2749955d3e},
};

TEST_P(KerfResultTest, EveryFamilyLeavesTheSameBits)
{
    FakeMachine machine;
    machine.kerfWidths = {{"CT", metric ? 2.0 : 0.06}, {"PT", metric ? 1.0 : 0.03}};
    for (int family = 0; family < int(std::size(Digests)); ++family) {
        Dump dump;
        int count = 0;
        for (const Case& c : Family(family, metric)) {
            std::unique_ptr<Island> island(c.island);
            machine.relievesAcuteCorners = c.relieve;
            IslandOffset pass(0, machine.asMachine(), 0, 0);
            const int result = pass.kerfIsland(island.get(), c.loose, nullptr, 1, 0);
            dump.island(*island, result);
            ++count;
        }
        const uint64_t expected = metric ? Digests[family].metric : Digests[family].inch;
        EXPECT_EQ(dump.digest(), expected) << Digests[family].family << ": " << count << " islands, digest 0x"
                                           << std::hex << dump.digest();
        if (const char* where = std::getenv("KERF_RESULT_DUMP")) {
            std::ofstream out(std::string(where) + "/" + (metric ? "metric-" : "inch-") + std::to_string(family) + ".txt");
            out << dump.out;
        }
    }
}

// The allowance pass shares the gap closing and the angle work: the same islands with allowances of their
// own on the edges, a corner element here and there.
constexpr Expected AllowanceDigests[] = {
    {"benchmark stars", 0x389b438a0fc1d2, 0xe397ab06e441502d},
    {"random outlines with arcs", 0x60198f77f233794, 0x9b3059375de507db},
    {"spikes", 0x6156d8445612b1cf, 0xe5b7972ccfac5923},
    {"collinear runs", 0x413a8b5ccbd46fdc, 0x8ae8db69ff53d752},
    {"tiny and repeated corners", 0x2b52cb01205011d, 0x75dab6efb206b2b5},
    {"holes", 0x2ae251ba117ffe6b, 0x644cff7a1ff50021},
    {"inch-sized parts", 0xd9d2b887f3c3f637, 0xe9ddaf6a194a9ac},
    {"far-off parts", 0xcb5a010ab5ac77f3, 0x82befb5c3cf7f50d},
};

TEST_P(KerfResultTest, TheAllowancePassLeavesTheSameBits)
{
    for (int family = 0; family < int(std::size(AllowanceDigests)); ++family) {
        Dump dump;
        Sequence random(uint64_t(family) + 1000);
        for (const Case& c : Family(family, metric)) {
            std::unique_ptr<Island> island(c.island);
            const double scale = family == 6 ? 0.02 : family == 7 ? 10 : 1;
            for (int p = 0; p < island->pathCount(); ++p) {
                IslandPath* path = island->path(p);
                const int what = random.below(6);
                if (what > 0)
                    path->setPathValue(scale * (what == 1 ? 0.5 : what == 2 ? 5.0 : random.between(1, 3)));
                if (random.below(7) == 0)
                    path->append(new PlaceholderElement(random.below(2) ? 5.0 * scale : 0.0));
            }
            IslandOffset pass(1, nullptr, -1, -1);
            const int result = pass.applyNotches(island.get(), c.loose);
            dump.island(*island, result);
        }
        const uint64_t expected = metric ? AllowanceDigests[family].metric : AllowanceDigests[family].inch;
        EXPECT_EQ(dump.digest(), expected) << AllowanceDigests[family].family << ": digest 0x" << std::hex
                                           << dump.digest();
    }
}

} // namespace

INSTANTIATE_UNITS(KerfResultTest);
