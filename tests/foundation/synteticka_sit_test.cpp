// The synthetic network generator: files in the program's formats, and raw values that the
// reduction chain (applied here from its formulas, independently of the generator) turns back
// into the true geometry.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Redukce.h"
#include "points/Souradnice.h"
#include "support/SyntetickaSit.h"

namespace {

// Used for every unit conversion below (gon via PI/200, degrees via PI/180) and for the half-turn
// and full-turn arithmetic of the faces. It is written with more digits than a double holds, so
// nothing is lost when real is a wider type.
const real PI = 3.141592653589793238462643383279502884L;

// ------------------------------------------------------------------ file reading by hand
std::string ObsahSouboru(const std::string& cesta) {
    // Opened in binary so that CR LF pairs reach the caller unchanged. A file that cannot be
    // opened yields an empty string, which the callers' size checks then report.
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Splits only on the exact pair CR LF, so a bare LF stays inside a line and shows up later as a
// wrong field count. For "a\r\nb\r\n" the loop stops once zacatek reaches the size, which gives
// {"a", "b"} with no empty last line.
std::vector<std::string> Radky(const std::string& cesta) {
    const std::string obsah = ObsahSouboru(cesta);
    std::vector<std::string> radky;
    size_t zacatek = 0;
    while (zacatek < obsah.size()) {
        const size_t konec = obsah.find("\r\n", zacatek);
        if (konec == std::string::npos) {
            radky.push_back(obsah.substr(zacatek));   // a line without CR LF: the test below fails on it
            break;
        }
        radky.push_back(obsah.substr(zacatek, konec - zacatek));
        zacatek = konec + 2;
    }
    return radky;
}

// Any run of blanks separates the fields, and none of them is empty, so "  a  b " gives {"a",
// "b"}.
std::vector<std::string> Pole(const std::string& radek) {
    std::istringstream ss(radek);
    std::vector<std::string> pole;
    std::string p;
    while (ss >> p) pole.push_back(p);
    return pole;
}

// Reads the longest numeric prefix with no error check. Text with no number in it gives 0.
real Cislo(const std::string& s) { return std::strtold(s.c_str(), nullptr); }

// D.MMSSsss read digit by digit.
real DmsNaRadiany(const std::string& s) {
    // The sign is taken off first so that minutes and seconds add to the magnitude. For
    // "-12.3045123": 12 degrees, 30 minutes and 45.123 seconds give (12 + 0.5 + 45.123/3600)
    // degrees, converted to radians and then negated. At least four digits must follow the point:
    // two for minutes and two for seconds.
    const bool zaporne = s[0] == '-';
    const std::string t = zaporne ? s.substr(1) : s;
    const size_t tecka = t.find('.');
    const real stupne = std::stold(t.substr(0, tecka));
    const std::string zlomek = t.substr(tecka + 1);
    EXPECT_GE(zlomek.size(), 4u) << s;
    const int minuty = std::stoi(zlomek.substr(0, 2)), sekundy = std::stoi(zlomek.substr(2, 2));
    EXPECT_LT(minuty, 60) << s;
    EXPECT_LT(sekundy, 60) << s;
    real sec = sekundy;
    if (zlomek.size() > 4) sec += std::stold("0." + zlomek.substr(4));
    const real v = (stupne + minuty / 60.0L + sec / 3600.0L) * PI / 180;
    return zaporne ? -v : v;
}

// Unit codes: 1 is gon, 2 is degrees, 3 is the D.MMSS text. Any other code takes the text as
// radians.
real UhelZTextu(const std::string& s, int jednotka) {
    switch (jednotka) {
    case 1: return Cislo(s) * PI / 200;
    case 2: return Cislo(s) * PI / 180;
    case 3: return DmsNaRadiany(s);
    default: return Cislo(s);
    }
}

// Unit 1 is feet, converted at 0.3048 m per foot. Any other code is read as metres.
real DelkaZTextu(const std::string& s, int jednotka) { return jednotka == 1 ? Cislo(s) * 0.3048L : Cislo(s); }

// Adds or takes away whole turns until the value lies in [0, 2 pi). Each loop pass moves it by one
// turn.
real Norm(real x) {
    while (x < 0) x += 2 * PI;
    while (x >= 2 * PI) x -= 2 * PI;
    return x;
}

// Signed difference of two angles in (-pi, pi].
real RozdilUhlu(real a, real b) {
    // Example: a = 0.1 and b = 2 pi - 0.1 give d = 0.2 - 2 pi, and one turn brings that to 0.2.
    // Directions on either side of zero therefore compare as close.
    real d = a - b;
    while (d <= -PI) d += 2 * PI;
    while (d > PI) d -= 2 * PI;
    return d;
}

// ------------------------------------------------------------------ the program's formulas
real PrumerPolohSmer(real II, real I) {
    real m = (I + (II >= I ? II - PI : II + PI)) / 2;
    if (m < 0) m += 2 * PI;
    if (m >= 2 * PI) m -= 2 * PI;
    return m;
}
real PrumerPolohZenit(real II, real I) { return I + (2 * PI - I - II) / 2; }
real PriblizitSmer(real s, real ref) {
    const real q = Norm(s + PI);
    return ref <= q ? q - PI : q + PI;
}

// A mark for the reduction: coordinates X, Y, height Z, and m, the scale factor of the projection
// at that mark.
struct Tbod3 {
    // A non-positive factor on a network point is replaced by the base factor before it gets here.
    real X, Y, Z, m;
};

// Reduction of one record to the marks, the reference level and the projection.
struct TredukceVysledek {
    // delka is 0 when no distance was measured; zkresleni is the combined factor applied to the
    // distance.
    real delka, zenit, zkresleni;
};
TredukceVysledek Redukuj(real d, real zeta, real hA, real hB, const Tbod3& A, const Tbod3& B, real R, real H0) {
    // The factor is the ratio of the reference level to the mean height of the line, times the
    // mean of the two projection factors. Example: heights 250 and 312.4 with H0 = 350 give (R +
    // 350) / (R + 281.2), slightly above 1, times (0.9999 + 0.99995) / 2.
    const real m = (R + H0) / (R + (A.Z + B.Z) / 2) * (A.m + B.m) / 2;
    const real dh = hB - hA;
    // A measured distance takes this branch. A zero distance means none was measured, and the
    // chord then comes from the coordinates below.
    if (d != 0) {
        const real delta = (A.Z + hA) - (B.Z + hB);
        // The central angle comes from the slope distance between instrument and target, once
        // their height difference delta is taken out, over the product of their radii.
        real kappa = std::sqrt((d * d - delta * delta) / ((R + A.Z + hA) * (R + B.Z + hB)));
        // When noise makes d shorter than |delta|, the root of a negative number is NaN; the angle
        // is then taken as 0 and the line treated as having no curvature.
        if (!std::isfinite(kappa)) kappa = 0;
        // Law of cosines in the triangle of the measured line and the height offset dh, with the
        // angle zeta - kappa between them. This moves the line from the instrument and target
        // heights down to the marks.
        const real s = std::sqrt(d * d + dh * dh - 2 * d * dh * std::cos(zeta - kappa));
        // The asin term turns the zenith by the same triangle. Half the central angle is then
        // taken away, which refers the zenith to the chord between the marks.
        const real z = zeta + std::asin(std::sin(zeta - kappa) * dh / s) - kappa / 2;
        const real c = s - kappa * hA;
        // Both the distance and the reduced zenith leave with the same factor m, the one the
        // adjustment uses for the height term.
        return {c * m, z, m};
    }
    // Without a distance, the horizontal distance in the projection comes from the coordinates.
    const real sh = std::hypot(B.X - A.X, B.Y - A.Y);
    // Dividing by the mean factor undoes the projection. The half-angle formula then gives the
    // central angle of that arc on the sphere of radius R.
    const real kappa = 2 * std::asin((sh / ((A.m + B.m) / 2)) / (2 * R));
    // Chord between the marks, by the law of cosines on the two radii. With kappa near zero, the
    // cosine term loses digits to cancellation, about 1e-13 rad as the check below allows.
    const real c =
        std::sqrt((R + A.Z) * (R + A.Z) + (R + B.Z) * (R + B.Z) - 2 * (R + A.Z) * (R + B.Z) * std::cos(kappa));
    // As at the measured branch, but c + kappa * hA stands in for the reduced slope distance s.
    const real z = zeta + std::asin(std::sin(zeta - kappa) * dh / (c + kappa * hA)) - kappa / 2;
    // The distance stays 0, so the caller can still tell that this line has no measured distance.
    return {0, z, m};
}

// What the adjustment computes from the coordinates.
real SikmaDelkaMeritko(const Tbod3& A, const Tbod3& B, real m) {
    // The horizontal components stay as they are in the projection, and only the height difference
    // is scaled by m. For m = 1 this is the plain spatial distance.
    const real dx = B.X - A.X, dy = B.Y - A.Y, dz = B.Z - A.Z;
    return std::sqrt(dx * dx + dy * dy + m * m * dz * dz);
}
real ZenitBoduMeritko(const Tbod3& A, const Tbod3& B, real m) {
    // The zenith from the same scaled height difference, so that it agrees with the distance above
    // for the same m.
    return std::acos(m * (B.Z - A.Z) / SikmaDelkaMeritko(A, B, m));
}
// atan2 takes Y first: the bearing is counted from the X axis toward the Y axis. Example: 1 -> 2
// of MalaSit gives atan2(300.5, 850.25), about 0.340 rad.
real SmernikBodu(const Tbod3& A, const Tbod3& B) { return Norm(std::atan2(B.Y - A.Y, B.X - A.X)); }

// ------------------------------------------------------------------ a raw list read back
struct Tsurovy {
    // 1-based index of the station in sit.stanoviska, as OveritRedukci looks it up with poradi -
    // 1.
    int poradi;
    std::string stn, cil;
    real hA, hB, smer, zenit, delka;
};

// Face means of the pairs, then set means per station and target (by hand, from the raw list).
struct TprumerCile {
    int poradi;
    std::string stn, cil;
    real hA, hB, smer, zenit, delka;
    // Number of sets added so far. The sums become means in the last loop of PrumeryZeSkupin.
    int pocet;
};
std::vector<TprumerCile> PrumeryZeSkupin(const std::vector<Tsurovy>& z) {
    std::vector<TprumerCile> vysledek;
    // Maps (station index, target) to its place in vysledek, so the output keeps the order in
    // which each line first appears.
    std::map<std::pair<int, std::string>, size_t> kde;
    // Pairs: within one station, the face-I and the face-II pointing of a target in one set are
    // partners. The generator writes every target once per face and set, so take them in order.
    std::map<std::tuple<int, std::string, bool>, std::vector<const Tsurovy*>> podlePolohy;
    // A zenith up to pi marks face I. Each bucket keeps its pointings in record order, so the i-th
    // face-I pointing of a target pairs with the i-th face-II pointing.
    for (const auto& r : z) podlePolohy[{r.poradi, r.cil, r.zenit <= PI}].push_back(&r);
    for (const auto& r : z) {
        // Each pair is handled once, starting from its face-I member.
        if (!(r.zenit <= PI)) continue;
        auto& prvni = podlePolohy[{r.poradi, r.cil, true}];
        auto& druhe = podlePolohy[{r.poradi, r.cil, false}];
        // i is the rank of this face-I pointing among those of the same target. The matching face
        // II must exist in the same rank, or .at throws.
        size_t i = 0;
        while (prvni[i] != &r) ++i;
        const Tsurovy& II = *druhe.at(i);
        const real smer = PrumerPolohSmer(II.smer, r.smer);
        const real zenit = PrumerPolohZenit(II.zenit, r.zenit);
        const real delka = (r.delka + II.delka) / 2;
        auto it = kde.find({r.poradi, r.cil});
        if (it == kde.end()) {
            // The first set starts the line, with a count of 1.
            kde[{r.poradi, r.cil}] = vysledek.size();
            vysledek.push_back({r.poradi, r.stn, r.cil, r.hA, r.hB, smer, zenit, delka, 1});
        } else {
            auto& v = vysledek[it->second];
            // The running mean is the reference. Example: sets giving 6.283 and 0.0002 would
            // average to about pi, but the second is moved a turn up first, so the mean stays near
            // 6.2831.
            v.smer += PriblizitSmer(smer, v.smer / v.pocet);   // the first set's value is the reference
            v.zenit += zenit;
            v.delka += delka;
            v.pocet += 1;
        }
    }
    for (auto& v : vysledek) {
        // Only now, after all sets are added, is the direction divided and brought back into [0, 2
        // pi).
        v.smer = Norm(v.smer / v.pocet);
        v.zenit /= v.pocet;
        v.delka /= v.pocet;
    }
    return vysledek;
}

// Fields of each line: station index, station, instrument height, target, target height,
// direction, zenith, distance. The lengths are converted from the file's unit and the angles from
// its angle unit.
std::vector<Tsurovy> NacistMtx(const std::string& cesta, int uhel, int delka) {
    std::vector<Tsurovy> z;
    for (const auto& r : Radky(cesta)) {
        const auto p = Pole(r);
        EXPECT_EQ(p.size(), 8u) << r;
        // A malformed line is reported by the EXPECT above and skipped, so the rest of the file is
        // still checked.
        if (p.size() != 8) continue;
        z.push_back({std::stoi(p[0]), p[1], p[3], DelkaZTextu(p[2], delka), DelkaZTextu(p[4], delka),
                     UhelZTextu(p[5], uhel), UhelZTextu(p[6], uhel), DelkaZTextu(p[7], delka)});
    }
    return z;
}

// The generator's unrounded records, in the same shape as a file read back, so both pass through
// the same checks.
std::vector<Tsurovy> ZeZaznamu(const TvysledekSite& v) {
    std::vector<Tsurovy> z;
    for (const auto& r : v.zaznamy) z.push_back({r.poradi, r.cisloStn, r.cisloCil, r.vyskaStn, r.vyskaCil, r.smer, r.zenit, r.delka});
    return z;
}

// Checks that the set means of `surove`, reduced with the true coordinates, give the true
// geometry of every line of the network.
void OveritRedukci(const TsyntetickaSit& sit, const std::vector<Tsurovy>& surove, real H0, real tolDelka,
                   real tolUhel) {
    // Marks by point number, each with its own factor, or the network's base factor when the
    // point's value is not positive (the -1 of MalaSit).
    std::map<std::string, Tbod3> body;
    for (const auto& b : sit.body)
        body[b.cislo] = {b.X, b.Y, b.Z, b.zkresleni > 0 ? b.zkresleni : sit.redukce.zakladniZkresleni};
    const auto prumery = PrumeryZeSkupin(surove);
    // One mean per line of the network. MalaSit has 4 + 2 + 4 = 10 lines.
    size_t pocetCar = 0;
    for (const auto& st : sit.stanoviska) pocetCar += st.cile.size();
    ASSERT_EQ(prumery.size(), pocetCar);
    // Mean of the per-set shifts, with missing entries counted as 0. Example: {0.001, -0.0004,
    // 0.0021} over 3 sets gives 0.0009. The set means of directions carry this offset, taken away
    // at the last check.
    real posunPrumer = 0;
    for (int s = 0; s < sit.pocetSkupin; ++s)
        posunPrumer += s < static_cast<int>(sit.posunSkupiny.size()) ? sit.posunSkupiny[s] : 0;
    posunPrumer /= sit.pocetSkupin;
    for (const auto& p : prumery) {
        SCOPED_TRACE(p.stn + " -> " + p.cil);
        // poradi is 1-based, so the station record is poradi - 1.
        const auto& st = sit.stanoviska[p.poradi - 1];
        const Tbod3 &A = body.at(p.stn), &B = body.at(p.cil);
        // Reduced with the true coordinates, so any difference from the geometry comes from the
        // raw values.
        const auto r = Redukuj(p.delka, p.zenit, p.hA, p.hB, A, B, sit.redukce.polomerRefPlochy, H0);
        bool merena = false;
        // If a target were listed twice, the last entry would decide; the generator refuses
        // duplicate targets.
        for (const auto& c : st.cile)
            if (c.cislo == p.cil) merena = c.merenaDelka;
        // Without a distance the chord comes from the cosine of the central angle, which loses
        // about 1e-13 rad to cancellation.
        EXPECT_NEAR(static_cast<double>(r.zenit), static_cast<double>(ZenitBoduMeritko(A, B, r.zkresleni)),
                    static_cast<double>(merena ? tolUhel : std::max<real>(tolUhel, 2e-12L)));
        // A measured distance must reduce to the scaled spatial distance. An unmeasured one must
        // still read exactly 0 after the averaging.
        if (merena)
            EXPECT_NEAR(static_cast<double>(r.delka), static_cast<double>(SikmaDelkaMeritko(A, B, r.zkresleni)),
                        static_cast<double>(tolDelka));
        else
            EXPECT_EQ(p.delka, 0);
        // The direction plus the orientation, less the mean set shift, must equal the bearing
        // between the marks. At station 1, for example, the direction is the bearing minus 0.4
        // rad.
        EXPECT_NEAR(static_cast<double>(RozdilUhlu(p.smer + st.orientace - posunPrumer, SmernikBodu(A, B))), 0.0,
                    static_cast<double>(tolUhel));
    }
}

// ------------------------------------------------------------------ a small hand-made network
// Four marks on uneven ground, one line without a distance, steep and long lines, scale
// factors of a projection.
TsyntetickaSit MalaSit() {
    // Point fields: number, X, Y, Z, fixed flag, scale factor (-1 takes the base factor). Points 1
    // and 2 are the fixed ones.
    TsyntetickaSit sit;
    sit.body = {{"1", 1000, 2000, 250.0L, true, 0.99990L},
                {"2", 1850.25L, 2300.5L, 312.4L, true, 0.99995L},
                {"3", 1400, 3100.75L, 198.2L, false, -1},
                {"4", 700.5L, 2650, 420.9L, false, 1.00002L},
                {"5", 1402.5L, 2601.25L, 265.0L, false, -1}};
    sit.stanoviska = {
        {"1", 1.523L, 0.4L, {{"2", 1.8L, true}, {"3", 0.0L, true}, {"4", 2.1L, true}, {"5", 1.6L, false}}},
        {"3", 1.601L, 5.9L, {{"1", 1.3L, true}, {"5", 1.25L, true}}},
        {"5", 1.45L, 2.5L, {{"4", 1.5L, true}, {"2", 1.5L, true}, {"1", 1.5L, true}, {"3", 1.7L, true}}},
    };
    // Three sets, so each line is measured 3 × 2 = 6 times.
    sit.pocetSkupin = 3;
    // The factor for points 3 and 5, and for every point when factors are switched off.
    sit.redukce.zakladniZkresleni = 0.99998L;
    return sit;
}

// A folder of its own for every call (other test programs may run at the same time), removed
// when the test program ends.
std::string DocasnaSlozka(const std::string& jmeno) {
    // A static object: its destructor runs at program exit and removes each folder handed out.
    struct Tuklid {
        std::vector<std::filesystem::path> slozky;
        ~Tuklid() {
            std::error_code ec;
            for (const auto& s : slozky) std::filesystem::remove_all(s, ec);
        }
    };
    static Tuklid uklid;
    // Computed once per process from a random value and the clock, so parallel test programs get
    // different names.
    static const unsigned long long znacka = std::random_device{}() * 1000003ULL + static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const auto cesta = std::filesystem::temp_directory_path() /
                       ("kartavo_synt_" + jmeno + "_" + std::to_string(znacka) + "_" + std::to_string(uklid.slozky.size()));
    // Removes any leftover at the same path, so a call always starts with an empty folder.
    std::filesystem::remove_all(cesta);
    std::filesystem::create_directories(cesta);
    uklid.slozky.push_back(cesta);
    return cesta.string();
}

}  // namespace

// Noise-free raw files, read back from the text and reduced here, give the true geometry:
// every reference level, with and without scale factors, in every angle and length unit.
TEST(SyntetickaSit, NoiseFreeFilesReduceToTheTrueGeometry) {
    // One case: level type, whether points keep their own factors, angle and length units,
    // decimals for angles, and the face order.
    struct Tpripad {
        int typHladiny;
        bool meritka;
        // uhel and delka use the codes of UhelZTextu and DelkaZTextu.
        int uhel, delka, desetinnychUhel;
        TporadiPoloh poradi;
    };
    // The cases cover gon, degrees and D.MMSS angles, radians with 10 decimals in feet, and the
    // three face orders.
    const Tpripad pripady[] = {
        {0, false, 1, 0, 8, TporadiPoloh::klasicke}, {1, true, 1, 0, 8, TporadiPoloh::druhaPrvni},
        {2, true, 2, 0, 8, TporadiPoloh::zaSebou},   {1, true, 3, 0, 9, TporadiPoloh::klasicke},
        {0, true, 0, 1, 10, TporadiPoloh::klasicke},
    };
    const std::string slozka = DocasnaSlozka("redukce");
    for (const auto& p : pripady) {
        SCOPED_TRACE("hladina " + std::to_string(p.typHladiny) + ", uhel " + std::to_string(p.uhel) + ", delka " +
                     std::to_string(p.delka));
        TsyntetickaSit sit = MalaSit();
        sit.redukce.typHladiny = p.typHladiny;
        sit.redukce.vyskaHladiny = 350;
        sit.poradiPoloh = p.poradi;
        // Both must cancel in the face means; the reduction here never takes them out.
        sit.kolimacniChyba = 0.0004L;   // both cancel in the face means
        sit.indexovaChyba = -0.0007L;
        // A different shift for each of the three sets; OveritRedukci takes out their mean,
        // 0.0009.
        sit.posunSkupiny = {0.001L, -0.0004L, 0.0021L};
        if (!p.meritka)
            for (auto& b : sit.body) b.zkresleni = -1;
        TformatSyntetickeSite f;
        f.uhel = p.uhel;
        f.delka = p.delka;
        f.desetinnychUhel = p.desetinnychUhel;
        TvysledekSite v;
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) << chyba;

        // The reference level as the reduction takes it.
        real H0 = 0;
        // Type 1 is the midpoint of the lowest and highest heights of MalaSit: (198.2 + 420.9) / 2
        // = 309.55, not the mean of all five. Type 2 is the given 350, and type 0 stays 0.
        if (p.typHladiny == 1) H0 = (198.2L + 420.9L) / 2;
        if (p.typHladiny == 2) H0 = 350;
        EXPECT_NEAR(static_cast<double>(v.vyskaHladiny), static_cast<double>(H0), 1e-12);

        // Unrounded records reduce to the truth to the last digits ...
        OveritRedukci(sit, ZeZaznamu(v), H0, 1e-11L, 1e-15L);
        // ... and so do the values of the file, up to its decimals.
        OveritRedukci(sit, NacistMtx(v.souborMtx, p.uhel, p.delka), H0, 2e-6L, 2e-9L);
    }
}

// A larger random layout with every kind of line: the inversion converges on all of them.
TEST(SyntetickaSit, LayoutNetworkReducesExactly) {
    TparametrySyntetickeSite p;
    // 60 points in a random layout, each station aiming at its 6 neighbours.
    p.pocetBodu = 60;
    p.nahodne = true;
    p.pocetSousedu = 6;
    p.vyskaRozptyl = 150;   // steep lines
    p.rozestup = 80;
    p.zkresleniZaklad = 0.9999L;
    // The factor changes across the layout, so the lines do not all share one factor.
    p.zkresleniGradient = 0.00002L;
    p.semeno = 77;
    // The layout depends only on the parameters and the seed; the loop below changes only the
    // level type.
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    for (int typ = 0; typ <= 2; ++typ) {
        sit.redukce.typHladiny = typ;
        TvysledekSite v;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
        // The generator's own level is used, as the reduction must find it from the type.
        OveritRedukci(sit, ZeZaznamu(v), v.vyskaHladiny, 1e-10L, 1e-15L);
        // The truth lists the same geometry.
        std::map<std::string, Tbod3> body;
        // Here the point factors are left as given; the truth records carry the factor of each
        // line.
        for (const auto& b : sit.body) body[b.cislo] = {b.X, b.Y, b.Z, b.zkresleni};
        // Each line of the truth list must match the geometry of its marks under its own factor.
        for (const auto& t : v.pravda) {
            const Tbod3 &A = body.at(t.cisloStn), &B = body.at(t.cisloCil);
            EXPECT_NEAR(static_cast<double>(t.delkaRedukovana),
                        static_cast<double>(SikmaDelkaMeritko(A, B, t.zkresleniDelky)), 1e-9);
            EXPECT_NEAR(static_cast<double>(t.zenitRedukovany),
                        static_cast<double>(ZenitBoduMeritko(A, B, t.zkresleniDelky)), 1e-15);
            EXPECT_NEAR(static_cast<double>(t.smernik), static_cast<double>(SmernikBodu(A, B)), 1e-15);
        }
    }
}

// Face II = face I + half a turn, zenith II = 2 pi - zenith I, equal distances; with instrument
// errors the face differences show them and the face means do not.
TEST(SyntetickaSit, TelescopeFacesAndSetOrder) {
    TsyntetickaSit sit = MalaSit();
    // Two sets, so each station gives 2 × 2n records.
    sit.pocetSkupin = 2;
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
    // Classic order per station and set: face I on T1..Tn, face II on Tn..T1.
    size_t i = 0;
    for (size_t s = 0; s < sit.stanoviska.size(); ++s) {
        const auto& cile = sit.stanoviska[s].cile;
        const size_t n = cile.size();
        for (int skupina = 1; skupina <= 2; ++skupina) {
            for (size_t j = 0; j < 2 * n; ++j) {
                const auto& z = v.zaznamy.at(i + j);
                EXPECT_EQ(z.poradi, static_cast<int>(s) + 1);
                EXPECT_EQ(z.skupina, skupina);
                EXPECT_EQ(z.poloha, j < n);
                EXPECT_EQ(z.cisloCil, cile[j < n ? j : 2 * n - 1 - j].cislo);
                // The face flag must agree with the zenith split that PrumeryZeSkupin uses.
                EXPECT_EQ(z.poloha, z.zenit <= PI);
            }
            for (size_t j = 0; j < n; ++j) {
                // The partner of the j-th face-I pointing is the (2n - 1 - j)-th record of the
                // block.
                const auto &I = v.zaznamy[i + j], &II = v.zaznamy[i + 2 * n - 1 - j];
                EXPECT_NEAR(static_cast<double>(RozdilUhlu(II.smer, Norm(I.smer + PI))), 0.0, 1e-17);
                EXPECT_NEAR(static_cast<double>(II.zenit), static_cast<double>(2 * PI - I.zenit), 1e-17);
                // Equal to the bit: the two faces share one noise-free distance.
                EXPECT_EQ(II.delka, I.delka);
            }
            i += 2 * n;
        }
    }
    // Every record was checked: 2 sets × 2 faces × 10 lines = 40.
    EXPECT_EQ(i, v.zaznamy.size());

    // The same network with collimation and index errors, generated with the same layout and
    // record order.
    TsyntetickaSit chybna = sit;
    chybna.kolimacniChyba = 0.0003L;
    chybna.indexovaChyba = 0.0005L;
    TvysledekSite w;
    ASSERT_TRUE(GenerovatSyntetickouSit(chybna, w, chyba)) << chyba;
    ASSERT_EQ(w.zaznamy.size(), v.zaznamy.size());
    i = 0;
    for (const auto& st : sit.stanoviska) {
        const size_t n = st.cile.size();
        for (int skupina = 1; skupina <= 2; ++skupina, i += 2 * n)
            for (size_t j = 0; j < n; ++j) {
                const auto &I = w.zaznamy[i + j], &II = w.zaznamy[i + 2 * n - 1 - j];
                // Face differences of the program: direction (II -/+ pi) - I, zenith 2 pi - I - II.
                const real rozdilSmer = (II.smer >= I.smer ? II.smer - PI : II.smer + PI) - I.smer;
                // The collimation error enters as c / sin z on each face with opposite signs. The
                // difference is -2c / sin z, where z is the error-free zenith: for z = pi/2 this
                // is -0.0006.
                EXPECT_NEAR(static_cast<double>(rozdilSmer), -2 * 0.0003 / std::sin(static_cast<double>(v.zaznamy[i + j].zenit)), 1e-12);
                // The index error shifts both zeniths the same way, so 2 pi - I - II = -2 × 0.0005
                // = -0.001 on every line.
                EXPECT_NEAR(static_cast<double>(2 * PI - I.zenit - II.zenit), -2 * 0.0005, 1e-15);
                // Both means must equal the error-free values of the first run.
                EXPECT_NEAR(static_cast<double>(RozdilUhlu(PrumerPolohSmer(II.smer, I.smer), v.zaznamy[i + j].smer)), 0.0, 1e-15);
                EXPECT_NEAR(static_cast<double>(PrumerPolohZenit(II.zenit, I.zenit)),
                            static_cast<double>(v.zaznamy[i + j].zenit), 1e-15);
            }
    }

    // The other two orders.
    sit.poradiPoloh = TporadiPoloh::druhaPrvni;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, w, chyba)) << chyba;
    const size_t n0 = sit.stanoviska[0].cile.size();
    for (size_t j = 0; j < 2 * n0; ++j) {
        EXPECT_EQ(w.zaznamy[j].poloha, j >= n0);
        EXPECT_EQ(w.zaznamy[j].cisloCil, sit.stanoviska[0].cile[j < n0 ? j : 2 * n0 - 1 - j].cislo);
    }
    sit.poradiPoloh = TporadiPoloh::zaSebou;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, w, chyba)) << chyba;
    for (size_t j = 0; j < 2 * n0; ++j) {
        EXPECT_EQ(w.zaznamy[j].poloha, j % 2 == 0);
        EXPECT_EQ(w.zaznamy[j].cisloCil, sit.stanoviska[0].cile[j / 2].cislo);
    }
}

// The files in the documented layouts, read line by line.
TEST(SyntetickaSit, FileLayouts) {
    TsyntetickaSit sit = MalaSit();
    sit.pocetSkupin = 2;
    // Each entry gives a kind (1 bearing, 2 slope distance, 3 height difference, 4 plumbing),
    // station, target, and two heights. Only 4 -> 5 carries heights.
    sit.doplnky = {{1, "1", "3", 0, 0}, {2, "4", "5", 1.55L, 1.3L}, {3, "2", "4", 0, 0}, {4, "3", "5", 0, 0}};
    const std::string slozka = DocasnaSlozka("formaty");
    TformatSyntetickeSite f;
    // Coordinates are written in feet with Y, X, Z order. Lengths in the observation files stay in
    // the default unit.
    f.poradiSouradnice = 1;   // YXZ
    f.souradnice = 1;         // feet
    f.desetinnychSouradnice = 4;
    f.desetinnychDelka = 4;
    f.desetinnychUhel = 5;
    f.desetinnychMeritko = 8;
    f.nazev = "test";
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) << chyba;

    // Every line ends with CR LF.
    for (const std::string& soubor : {v.souborMtx, v.souborAsc, v.souborFixni, v.souborMeritko, v.souborPravda}) {
        const std::string obsah = ObsahSouboru(soubor);
        ASSERT_FALSE(obsah.empty()) << soubor;
        EXPECT_EQ(obsah.substr(obsah.size() - 2), "\r\n") << soubor;
        size_t lf = 0, crlf = 0;
        // Counts every LF and those preceded by CR. Equal counts mean that no line ends with a
        // bare LF.
        for (size_t i = 0; i < obsah.size(); ++i)
            if (obsah[i] == '\n') {
                ++lf;
                if (i > 0 && obsah[i - 1] == '\r') ++crlf;
            }
        EXPECT_EQ(lf, crlf) << soubor;
    }
    // The file name is the nazev option plus ".mtx", in the given folder.
    EXPECT_EQ(v.souborMtx, (std::filesystem::path(slozka) / "test.mtx").string());

    // ".mtx": serial number, station, instrument height, target, target height, direction, zenith angle, distance.
    const auto mtx = Radky(v.souborMtx);
    ASSERT_EQ(mtx.size(), v.zaznamy.size());
    // 2 sets × 2 faces × 10 lines = 40 lines, one per record.
    ASSERT_EQ(mtx.size(), 2u * 2 * (4 + 2 + 4));
    EXPECT_EQ(Pole(mtx[0])[0], "1");
    EXPECT_EQ(Pole(mtx[0])[1], "1");
    // Four decimals from desetinnychDelka, in metres, since the length unit is left at its
    // default.
    EXPECT_EQ(Pole(mtx[0])[2], "1.5230");
    EXPECT_EQ(Pole(mtx[0])[3], "2");
    EXPECT_EQ(Pole(mtx[0])[4], "1.8000");
    // mtx[1] is target 3, whose height 0 is written as a bare "0" and not "0.0000".
    EXPECT_EQ(Pole(mtx[1])[4], "0");   // target height 0 is written "0"
    // Station 1, target 5: no distance.
    EXPECT_EQ(Pole(mtx[3])[3], "5");
    EXPECT_EQ(Pole(mtx[3])[7], "0");
    // The first direction: bearing 1 -> 2 minus the orientation 0.4 rad, in gon with 5 decimals.
    const real smer12 = Norm(std::atan2(300.5L, 850.25L) - 0.4L);
    EXPECT_EQ(Pole(mtx[0])[5], [&] {
        char b[64];
        std::snprintf(b, sizeof b, "%.5Lf", smer12 * 200 / PI);
        return std::string(b);
    }());
    // Every line has all eight fields.
    for (const auto& r : mtx) EXPECT_EQ(Pole(r).size(), 8u) << r;

    // ".asc": header "1 station height", "-1", pointings target distance height direction zenith, "/", ..., "-2".
    const auto asc = Radky(v.souborAsc);
    // Each station has a header, "-1" and "/" (3 × 3 lines), plus one line per record and the
    // closing "-2": 9 + 40 + 1 = 50.
    ASSERT_EQ(asc.size(), 3u * 3 + v.zaznamy.size() + 1);
    // The header holds the station index, the station number and the instrument height.
    EXPECT_EQ(asc[0], "1 1 1.5230");
    EXPECT_EQ(asc[1], "-1");
    // An ".asc" pointing holds target, distance, target height, direction and zenith: the same
    // strings as fields 3, 7, 4, 5 and 6 of the matching ".mtx" line.
    const auto a2 = Pole(asc[2]), m0 = Pole(mtx[0]);
    ASSERT_EQ(a2.size(), 5u);
    EXPECT_EQ(a2[0], m0[3]);
    EXPECT_EQ(a2[1], m0[7]);
    EXPECT_EQ(a2[2], m0[4]);
    EXPECT_EQ(a2[3], m0[5]);
    EXPECT_EQ(a2[4], m0[6]);
    // Station 1 takes a header, "-1" and 2 sets × 2 faces × 4 targets = 16 lines, so its "/" is at
    // index 18.
    const size_t konec1 = 2 + 2 * 2 * 4;
    EXPECT_EQ(asc[konec1], "/");
    EXPECT_EQ(asc[konec1 + 1], "1 3 1.6010");
    EXPECT_EQ(asc[konec1 + 2], "-1");
    EXPECT_EQ(asc[asc.size() - 2], "/");
    EXPECT_EQ(asc.back(), "-2");

    // Fixed points in YXZ and feet; the truth file holds every point.
    const auto fix = Radky(v.souborFixni);
    // Only points 1 and 2 are fixed.
    ASSERT_EQ(fix.size(), 2u);
    const auto b1 = Pole(fix[0]);
    ASSERT_EQ(b1.size(), 4u);
    EXPECT_EQ(b1[0], "1");
    // In YXZ order, field 1 is Y. Multiplying by 0.3048 brings the feet back to metres: Y = 2000,
    // X = 1000, Z = 250.
    EXPECT_NEAR(static_cast<double>(Cislo(b1[1]) * 0.3048L), 2000.0, 5e-5);
    EXPECT_NEAR(static_cast<double>(Cislo(b1[2]) * 0.3048L), 1000.0, 5e-5);
    EXPECT_NEAR(static_cast<double>(Cislo(b1[3]) * 0.3048L), 250.0, 5e-5);
    // Exactly four decimals, from desetinnychSouradnice.
    EXPECT_EQ(b1[1].substr(b1[1].find('.') + 1).size(), 4u);
    EXPECT_EQ(Radky(v.souborPravda).size(), 5u);

    // Scale factors only for the points that have one.
    const auto mer = Radky(v.souborMeritko);
    // Only points 1, 2 and 4 have their own factor, written with 8 decimals.
    ASSERT_EQ(mer.size(), 3u);
    EXPECT_EQ(mer[0], "1 0.99990000");
    EXPECT_EQ(mer[2], "4 1.00002000");

    // Supplementary files: bearing, slope distance, height difference, plumbing.
    ASSERT_FALSE(v.souboryDoplnek[0].empty());
    const auto sm = Pole(Radky(v.souboryDoplnek[0]).at(0));
    ASSERT_EQ(sm.size(), 3u);
    // Bearing 1 -> 3 from Y 1100.75 and X 400, in gon: the file's value with 5 decimals must be
    // within 1e-7 rad.
    EXPECT_NEAR(static_cast<double>(Cislo(sm[2]) * PI / 200), static_cast<double>(Norm(std::atan2(1100.75L, 400.0L))), 1e-7);
    // The slope distance line holds station, instrument height, target, target height and value;
    // heights use 4 decimals.
    const auto de = Pole(Radky(v.souboryDoplnek[1]).at(0));
    ASSERT_EQ(de.size(), 5u);
    EXPECT_EQ(de[0], "4");
    EXPECT_EQ(de[1], "1.5500");
    EXPECT_EQ(de[2], "5");
    EXPECT_EQ(de[3], "1.3000");
    const auto pr = Pole(Radky(v.souboryDoplnek[2]).at(0));
    ASSERT_EQ(pr.size(), 3u);
    // Both heights are 0 here, so the value is the difference of the marks: 420.9 - 312.4 = 108.5.
    EXPECT_EQ(pr[2], "108.5000");
    // A plumbing line names only the two points.
    EXPECT_EQ(Radky(v.souboryDoplnek[3]), std::vector<std::string>{"3 5"});

    // No gross errors: only the header line.
    EXPECT_EQ(Radky(v.souborHrubeChyby).size(), 1u);
}

// A supplementary slope distance reduces (chord between the marks times the scale) to what the
// adjustment computes from the coordinates.
TEST(SyntetickaSit, SupplementarySlopeDistanceReducesToTheTruth) {
    TsyntetickaSit sit = MalaSit();
    sit.redukce.typHladiny = 1;
    // Three slope distances of kind 2. One has target height 0 and one has target height 2.0.
    sit.doplnky = {{2, "4", "5", 1.55L, 1.3L}, {2, "1", "3", 1.6L, 0.0L}, {2, "3", "2", 1.5L, 2.0L}};
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
    std::map<std::string, Tbod3> body;
    for (const auto& b : sit.body)
        body[b.cislo] = {b.X, b.Y, b.Z, b.zkresleni > 0 ? b.zkresleni : sit.redukce.zakladniZkresleni};
    const real R = sit.redukce.polomerRefPlochy, H0 = v.vyskaHladiny;
    ASSERT_EQ(v.doplnky.size(), 3u);
    for (const auto& t : v.doplnky) {
        const auto& d = t.doplnek;
        const Tbod3 &A = body.at(d.cisloStn), &B = body.at(d.cisloCil);
        // Inverts the value as the reduction does: take out the height difference of the
        // instrument and target points, then get the central angle.
        const real delta = (A.Z + d.vyskaStn) - (B.Z + d.vyskaCil);
        const real kappa = std::sqrt((t.hodnota * t.hodnota - delta * delta) /
                                     ((R + A.Z + d.vyskaStn) * (R + B.Z + d.vyskaCil)));
        // Chord between the marks from the two radii and that angle.
        const real tetiva =
            std::sqrt((R + A.Z) * (R + A.Z) + (R + B.Z) * (R + B.Z) - 2 * (R + A.Z) * (R + B.Z) * std::cos(kappa));
        // Factor of the line from the reference level, the mean height and the two point factors.
        const real m = (R + H0) / (R + (A.Z + B.Z) / 2) * (A.m + B.m) / 2;
        EXPECT_NEAR(static_cast<double>(tetiva * m), static_cast<double>(SikmaDelkaMeritko(A, B, m)), 1e-7);
        // The generator must report the very factor of this formula.
        EXPECT_NEAR(static_cast<double>(t.zkresleniDelky), static_cast<double>(m), 1e-18);
    }
}

// The same seed gives the same files; noise has the requested scatter; gross errors sit exactly
// where the list says.
TEST(SyntetickaSit, SeedNoiseAndGrossErrors) {
    TparametrySyntetickeSite p;
    // 120 points give enough records for the scatter check below (more than 2000).
    p.pocetBodu = 120;
    p.pocetSousedu = 6;
    p.semeno = 2024;
    // 0.001 gon in radians; zeniths get twice that, distances 0.002 in the length unit.
    p.sigSmer = 0.001L * PI / 200;   // 1 mgon
    p.sigZenit = 0.002L * PI / 200;
    p.sigDelka = 0.002L;
    p.pocetHrubychChyb = 5;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    ASSERT_EQ(sit.hrubeChyby.size(), 5u);

    const std::string a = DocasnaSlozka("semeno_a"), b = DocasnaSlozka("semeno_b"), c = DocasnaSlozka("semeno_c");
    TvysledekSite va, vb, vc;
    std::string chyba;
    // Two networks built separately from the same parameters must give byte-identical files; {} is
    // the default format.
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, {}, a, va, chyba)) << chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(VytvoritSyntetickouSit(p), {}, b, vb, chyba)) << chyba;
    EXPECT_EQ(ObsahSouboru(va.souborMtx), ObsahSouboru(vb.souborMtx));
    EXPECT_EQ(ObsahSouboru(va.souborHrubeChyby), ObsahSouboru(vb.souborHrubeChyby));
    // Only the seed of the built network changes: the noise differs, the layout (and so the fixed
    // points) does not.
    TsyntetickaSit jineSemeno = sit;
    jineSemeno.semeno = 2025;
    ASSERT_TRUE(ZapsatSyntetickouSit(jineSemeno, {}, c, vc, chyba)) << chyba;
    EXPECT_NE(ObsahSouboru(va.souborMtx), ObsahSouboru(vc.souborMtx));
    EXPECT_EQ(ObsahSouboru(va.souborFixni), ObsahSouboru(vc.souborFixni));   // same layout

    // Noise: compare with the same network without noise and gross errors.
    TsyntetickaSit bezSumu = sit;
    // The same records without noise or gross errors, for the differences below.
    bezSumu.sigSmer = bezSumu.sigZenit = bezSumu.sigDelka = 0;
    bezSumu.hrubeChyby.clear();
    TvysledekSite v0;
    ASSERT_TRUE(GenerovatSyntetickouSit(bezSumu, v0, chyba)) << chyba;
    ASSERT_EQ(v0.zaznamy.size(), va.zaznamy.size());
    std::set<int> sHrubouChybou;
    // Records with a gross error are left out of the scatter.
    for (const auto& g : va.hrubeChyby) sHrubouChybou.insert(g.zaznamy.begin(), g.zaznamy.end());
    // Index 0 is the direction, 1 the zenith and 2 the distance.
    real s2[3] = {0, 0, 0}, suma[3] = {0, 0, 0};
    int n = 0;
    for (size_t i = 0; i < v0.zaznamy.size(); ++i) {
        if (sHrubouChybou.count(static_cast<int>(i))) continue;
        const real e[3] = {RozdilUhlu(va.zaznamy[i].smer, v0.zaznamy[i].smer), va.zaznamy[i].zenit - v0.zaznamy[i].zenit,
                           va.zaznamy[i].delka - v0.zaznamy[i].delka};
        for (int k = 0; k < 3; ++k) {
            s2[k] += e[k] * e[k];
            suma[k] += e[k];
        }
        ++n;
    }
    ASSERT_GT(n, 2000);
    const real sig[3] = {p.sigSmer, p.sigZenit, p.sigDelka};
    for (int k = 0; k < 3; ++k) {
        // RMS over sigma within 6%. With n > 2000 its own spread is about 1/sqrt(2n), near 0.016,
        // so the bound is about four of those.
        EXPECT_NEAR(static_cast<double>(std::sqrt(s2[k] / n) / sig[k]), 1.0, 0.06) << k;
        // The mean over sigma has a spread of 1/sqrt(n), near 0.022, so 0.08 is about 3.6 of
        // those.
        EXPECT_NEAR(static_cast<double>(suma[k] / n / sig[k]), 0.0, 0.08) << k;
    }

    // Gross errors: the noisy values minus the same noise without the errors are exactly the
    // planted error (with the sign of the face for zenith angles), everywhere else nothing.
    TsyntetickaSit bezChyb = sit;
    bezChyb.hrubeChyby.clear();
    TvysledekSite v1;
    // Same seed and no gross errors: the noise is identical, and the difference is the planted
    // error alone.
    ASSERT_TRUE(GenerovatSyntetickouSit(bezChyb, v1, chyba)) << chyba;
    // Record index -> (quantity 1 to 3, signed error expected in that record).
    std::map<int, std::pair<int, real>> ocekavane;   // record -> (quantity, error)
    for (const auto& g : va.hrubeChyby) {
        // Every set and both faces of the line.
        const auto& st = sit.stanoviska[g.chyba.stanovisko];
        // The error sits on both faces in every set of the line.
        EXPECT_EQ(g.zaznamy.size(), 2u * static_cast<size_t>(sit.pocetSkupin));
        EXPECT_EQ(g.cisloStn, st.cislo);
        for (int i : g.zaznamy) {
            EXPECT_EQ(va.zaznamy[i].cisloCil, g.chyba.cil);
            EXPECT_EQ(va.zaznamy[i].poradi, g.poradi);
            const real znamenko = (g.chyba.velicina == 3 && !va.zaznamy[i].poloha) ? -1 : 1;
            ocekavane[i] = {g.chyba.velicina, znamenko * g.chyba.velikost};
        }
    }
    for (size_t i = 0; i < va.zaznamy.size(); ++i) {
        const auto it = ocekavane.find(static_cast<int>(i));
        // Ordered as quantities 1 to 3 (distance, direction, zenith), unlike the noise array
        // above.
        const real e[3] = {va.zaznamy[i].delka - v1.zaznamy[i].delka,
                           RozdilUhlu(va.zaznamy[i].smer, v1.zaznamy[i].smer), va.zaznamy[i].zenit - v1.zaznamy[i].zenit};
        for (int k = 0; k < 3; ++k) {
            // The planted error where this record and quantity carry one, 0 everywhere else.
            const real cekam = (it != ocekavane.end() && it->second.first == k + 1) ? it->second.second : 0;
            EXPECT_NEAR(static_cast<double>(e[k]), static_cast<double>(cekam), 1e-12) << "record " << i << " quantity " << k + 1;
        }
    }
    // The list file names the lines of the ".mtx" that carry each error.
    const auto radky = Radky(va.souborHrubeChyby);
    // A header plus one line for each of the five errors.
    ASSERT_EQ(radky.size(), 6u);
    for (size_t g = 0; g < 5; ++g) {
        const auto pole = Pole(radky[g + 1]);
        ASSERT_EQ(pole.size(), 8u);
        EXPECT_EQ(pole[0], std::to_string(va.hrubeChyby[g].poradi));
        EXPECT_EQ(pole[2], va.hrubeChyby[g].chyba.cil);
        std::string cisla;
        for (size_t i = 0; i < va.hrubeChyby[g].zaznamy.size(); ++i)
            cisla += (i ? "," : "") + std::to_string(va.hrubeChyby[g].zaznamy[i] + 1);
        EXPECT_EQ(pole[7], cisla);
        const auto mtx = Radky(va.souborMtx);
        // The first listed line of the ".mtx" must have the station and target that the error list
        // names.
        const auto radekMtx = Pole(mtx.at(va.hrubeChyby[g].zaznamy[0]));
        EXPECT_EQ(radekMtx[1], pole[1]);
        EXPECT_EQ(radekMtx[3], pole[2]);
    }
}

// A single gross error in one face of one set moves that record only.
TEST(SyntetickaSit, GrossErrorInOneFaceOfOneSet) {
    TsyntetickaSit sit = MalaSit();
    TvysledekSite v0, v;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v0, chyba)) << chyba;
    // With a set and a face given, the error lands on a single record, not on the whole line.
    sit.hrubeChyby = {{2, "2", 2, 2, 3, 0.005L}};   // station 3 (point 5), target 2, set 2, face II, zenith
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
    ASSERT_EQ(v.hrubeChyby.size(), 1u);
    ASSERT_EQ(v.hrubeChyby[0].zaznamy.size(), 1u);
    const int i = v.hrubeChyby[0].zaznamy[0];
    EXPECT_EQ(v.zaznamy[i].cisloStn, "5");
    EXPECT_EQ(v.zaznamy[i].cisloCil, "2");
    EXPECT_EQ(v.zaznamy[i].skupina, 2);
    EXPECT_FALSE(v.zaznamy[i].poloha);
    // Face II takes the zenith error with the opposite sign, as in the sign rule of the seeded
    // test.
    EXPECT_NEAR(static_cast<double>(v.zaznamy[i].zenit - v0.zaznamy[i].zenit), -0.005, 1e-15);
    for (size_t j = 0; j < v.zaznamy.size(); ++j)
        if (static_cast<int>(j) != i) {
            // MalaSit has no noise, so every other zenith must be exactly the same.
            EXPECT_EQ(v.zaznamy[j].zenit, v0.zaznamy[j].zenit);
        }
}

// An inconsistent network is refused with a reason, and nothing is written.
TEST(SyntetickaSit, InconsistentNetworksAreRefused) {
    struct Tpripad {
        const char* popis;
        // Each case breaks MalaSit one way; text is a fragment of the reason the generator must
        // give.
        void (*zmena)(TsyntetickaSit&);
        const char* text;
    };
    const Tpripad pripady[] = {
        {"duplicate point", [](TsyntetickaSit& s) { s.body[3].cislo = "2"; }, "dvakrát"},
        {"marker as point number", [](TsyntetickaSit& s) { s.body[4].cislo = "-1"; }, "neplatné číslo"},
        {"blank in point number", [](TsyntetickaSit& s) { s.body[4].cislo = "5 a"; }, "neplatné číslo"},
        {"unknown target", [](TsyntetickaSit& s) { s.stanoviska[1].cile[0].cislo = "99"; }, "není v seznamu"},
        {"station is its target", [](TsyntetickaSit& s) { s.stanoviska[1].cile[0].cislo = "3"; }, "totožný"},
        {"target twice", [](TsyntetickaSit& s) { s.stanoviska[2].cile[1].cislo = "4"; }, "dvakrát"},
        {"one target only", [](TsyntetickaSit& s) { s.stanoviska[1].cile.pop_back(); }, "dva cíle"},
        {"vertical line", [](TsyntetickaSit& s) { s.body[4].X = 1400; s.body[4].Y = 3100.75L; }, "svislici"},
        {"no sets", [](TsyntetickaSit& s) { s.pocetSkupin = 0; }, "skupin"},
        {"gross error on unmeasured distance", [](TsyntetickaSit& s) { s.hrubeChyby = {{0, "5", 0, 0, 1, 0.1L}}; }, "není měřena"},
        {"gross error in a missing set", [](TsyntetickaSit& s) { s.hrubeChyby = {{0, "2", 4, 0, 2, 0.1L}}; }, "skupina"},
        {"supplementary to unknown point", [](TsyntetickaSit& s) { s.doplnky = {{3, "1", "77", 0, 0}}; }, "nejsou"},
    };
    const std::string slozka = DocasnaSlozka("chyby");
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        TsyntetickaSit sit = MalaSit();
        p.zmena(sit);
        TvysledekSite v;
        std::string chyba;
        EXPECT_FALSE(ZapsatSyntetickouSit(sit, {}, slozka, v, chyba));
        EXPECT_NE(chyba.find(p.text), std::string::npos) << chyba;
    }
    // After every refusal the folder is still empty: the checks come before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(slozka));
    TvysledekSite v;
    std::string chyba;
    // A target folder that does not exist is refused with its own reason.
    EXPECT_FALSE(ZapsatSyntetickouSit(MalaSit(), {}, slozka + "/neni", v, chyba));
    EXPECT_NE(chyba.find("neexistuje"), std::string::npos);
}

// The layouts: the requested size, fixed points spread, every point observed, one connected
// network, k nearest targets per station.
TEST(SyntetickaSit, Layouts) {
    for (bool nahodne : {false, true}) {
        // -1 makes every point a station; 40 picks a subset of stations.
        for (int stanovisek : {-1, 40}) {
            SCOPED_TRACE(std::string(nahodne ? "random" : "grid") + ", stations " + std::to_string(stanovisek));
            TparametrySyntetickeSite p;
            p.pocetBodu = 150;
            p.pocetFixnich = 5;
            p.pocetSousedu = 4;
            p.pocetStanovisek = stanovisek;
            p.nahodne = nahodne;
            p.semeno = 9;
            const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
            ASSERT_EQ(sit.body.size(), 150u);
            // Points are numbered from 1001, in order.
            EXPECT_EQ(sit.body.front().cislo, "1001");
            EXPECT_EQ(sit.body.back().cislo, "1150");
            EXPECT_EQ(sit.stanoviska.size(), stanovisek < 0 ? 150u : 40u);
            int fixnich = 0;
            for (const auto& b : sit.body) fixnich += b.jeFixni;
            EXPECT_EQ(fixnich, 5);
            // Spread: no two fixed points closer than a quarter of the extent.
            real rozsah = 0;
            for (const auto& a : sit.body)
                for (const auto& b : sit.body) rozsah = std::max(rozsah, std::hypot(a.X - b.X, a.Y - b.Y));
            for (const auto& a : sit.body)
                for (const auto& b : sit.body)
                    if (&a != &b && a.jeFixni && b.jeFixni) {
                        EXPECT_GT(std::hypot(a.X - b.X, a.Y - b.Y), rozsah / 4);
                    }

            std::map<std::string, int> index;
            for (size_t i = 0; i < sit.body.size(); ++i) index[sit.body[i].cislo] = static_cast<int>(i);
            std::vector<int> rodic(sit.body.size());
            for (size_t i = 0; i < rodic.size(); ++i) rodic[i] = static_cast<int>(i);
            // Union-find with no ranks: koren follows the parent links to the root.
            auto koren = [&](int i) {
                while (rodic[i] != i) i = rodic[i];
                return i;
            };
            std::set<std::string> pozorovane;
            for (const auto& st : sit.stanoviska) {
                // Each station has at least k = 4 targets.
                EXPECT_GE(st.cile.size(), 4u);
                pozorovane.insert(st.cislo);
                const auto& A = sit.body[index.at(st.cislo)];
                // The first k targets are the k nearest points.
                real ktyVzdalenost = 0;
                for (size_t j = 0; j < 4; ++j) {
                    const auto& B = sit.body[index.at(st.cile[j].cislo)];
                    ktyVzdalenost = std::max(ktyVzdalenost, std::hypot(B.X - A.X, B.Y - A.Y));
                }
                int blizsich = 0;
                for (const auto& B : sit.body)
                    if (&B != &A && std::hypot(B.X - A.X, B.Y - A.Y) < ktyVzdalenost) ++blizsich;
                EXPECT_LE(blizsich, 3);
                for (const auto& c : st.cile) {
                    pozorovane.insert(c.cislo);
                    // Joins the station's set with the target's set; one set at the end means that
                    // the network is connected.
                    rodic[koren(index.at(st.cislo))] = koren(index.at(c.cislo));
                }
            }
            // Each of the 150 points is a station or a target.
            EXPECT_EQ(pozorovane.size(), 150u);
            std::set<int> komponenty;
            for (size_t i = 0; i < rodic.size(); ++i) komponenty.insert(koren(static_cast<int>(i)));
            EXPECT_EQ(komponenty.size(), 1u);
            TvysledekSite v;
            std::string chyba;
            EXPECT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
        }
    }
}

// Options of the layout: lines without distances, supplementary observations along lines of the
// network, gross errors only where a value is measured; the rest of the network stays the same.
TEST(SyntetickaSit, LayoutOptions) {
    TparametrySyntetickeSite p;
    p.pocetBodu = 80;
    p.semeno = 31;
    // The same parameters and seed without the options, for comparing the layout.
    const TsyntetickaSit zaklad = VytvoritSyntetickouSit(p);
    p.podilBezDelky = 0.3L;
    p.pocetDoplnku[0] = 4;
    p.pocetDoplnku[1] = 5;
    p.pocetDoplnku[2] = 6;
    p.pocetHrubychChyb = 30;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    ASSERT_EQ(sit.stanoviska.size(), zaklad.stanoviska.size());
    int car = 0, bezDelky = 0;
    for (size_t s = 0; s < sit.stanoviska.size(); ++s) {
        // The options must leave the targets, their order and the orientations as they were.
        ASSERT_EQ(sit.stanoviska[s].cile.size(), zaklad.stanoviska[s].cile.size());
        EXPECT_EQ(sit.stanoviska[s].orientace, zaklad.stanoviska[s].orientace);
        for (size_t j = 0; j < sit.stanoviska[s].cile.size(); ++j) {
            EXPECT_EQ(sit.stanoviska[s].cile[j].cislo, zaklad.stanoviska[s].cile[j].cislo);
            ++car;
            bezDelky += !sit.stanoviska[s].cile[j].merenaDelka;
        }
    }
    // About 30% of lines lose their distance; 0.06 allows for the random draw.
    EXPECT_NEAR(static_cast<double>(bezDelky) / car, 0.3, 0.06);
    // Indexed by kind 1 to 4, with slot 0 unused.
    int pocty[5] = {0, 0, 0, 0, 0};
    for (const auto& d : sit.doplnky) {
        ++pocty[d.druh];
        // along a line of the network
        bool nalezeno = false;
        for (const auto& st : sit.stanoviska)
            if (st.cislo == d.cisloStn)
                for (const auto& c : st.cile) nalezeno |= c.cislo == d.cisloCil;
        EXPECT_TRUE(nalezeno) << d.cisloStn << " " << d.cisloCil;
    }
    EXPECT_EQ(pocty[1], 4);
    EXPECT_EQ(pocty[2], 5);
    EXPECT_EQ(pocty[3], 6);
    ASSERT_EQ(sit.hrubeChyby.size(), 30u);
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
    int delkovych = 0;
    for (const auto& g : v.hrubeChyby) delkovych += g.chyba.velicina == 1;
    // Some gross errors fall on distances, on lines that have one.
    EXPECT_GT(delkovych, 0);
    for (const auto& z : v.zaznamy) {
        bool merena = false;
        for (const auto& c : sit.stanoviska[z.poradi - 1].cile)
            if (c.cislo == z.cisloCil) merena = c.merenaDelka;
        // A record has a nonzero distance exactly when its line has a measured distance.
        EXPECT_EQ(z.delka != 0, merena);
    }
    // Without the gross errors the lines without distances reduce to the truth as well.
    TsyntetickaSit bezChyb = sit;
    bezChyb.hrubeChyby.clear();
    ASSERT_TRUE(GenerovatSyntetickouSit(bezChyb, v, chyba)) << chyba;
    // Lines without distances are included, and the reduction takes the chord from the
    // coordinates.
    OveritRedukci(bezChyb, ZeZaznamu(v), v.vyskaHladiny, 1e-10L, 1e-15L);
}

// The program's own readers, set identification, set reduction and reduction to the marks take
// the generated files back to the true geometry.
TEST(SyntetickaSit, TheProgramReadsAndReducesTheFilesToTheTruth) {
    struct Tpripad {
        int uhel, delka, typHladiny;
        TporadiPoloh poradi;
    };
    // Gon, D.MMSS and degrees in feet, across the three level types and two face orders.
    const Tpripad pripady[] = {{1, 0, 1, TporadiPoloh::klasicke},
                               {3, 0, 2, TporadiPoloh::druhaPrvni},
                               {2, 1, 0, TporadiPoloh::klasicke}};
    const std::string slozka = DocasnaSlozka("program");
    for (const auto& p : pripady) {
        SCOPED_TRACE("uhel " + std::to_string(p.uhel) + ", delka " + std::to_string(p.delka));
        TsyntetickaSit sit = MalaSit();
        sit.redukce.typHladiny = p.typHladiny;
        sit.poradiPoloh = p.poradi;
        sit.kolimacniChyba = 0.0002L;
        sit.indexovaChyba = 0.0003L;
        TformatSyntetickeSite f;
        f.uhel = p.uhel;
        f.delka = p.delka;
        // D.MMSS takes 9 decimals, the others 8.
        f.desetinnychUhel = p.uhel == 3 ? 9 : 8;
        TvysledekSite v;
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) << chyba;

        Tnastaveni n;
        n.Default();
        // Sets the units, the format and the reduction to match the generated files.
        NastavitSyntetickouSit(n, sit, f);

        for (int typ : {typSouboruMTX, typSouboruASC}) {
            SCOPED_TRACE(typ == typSouboruMTX ? "mtx" : "asc");
            Tmereni m;
            int radek = 0;
            std::vector<std::string> radky;
            ASSERT_TRUE(NacistTextovySoubor(typ == typSouboruMTX ? v.souborMtx : v.souborAsc, radky, chyba)) << chyba;
            // On failure, radek reports the line where reading stopped.
            ASSERT_TRUE(typ == typSouboruMTX ? NacistMTX(radky, m, n, radek) : NacistASC(radky, m, n, radek))
                << "line " << radek;
            ASSERT_EQ(m.Pocet(), static_cast<int>(v.zaznamy.size()));
            // Sets, faces and station order are found from the data and must match what the
            // generator wrote.
            m.IdenfikujSkupiny();
            for (int i = 0; i < m.Pocet(); ++i) {
                EXPECT_EQ(m.zaznam[i].poradi, v.zaznamy[i].poradi) << i;
                EXPECT_EQ(m.zaznam[i].skupina, v.zaznamy[i].skupina) << i;
                EXPECT_EQ(m.zaznam[i].poloha, v.zaznamy[i].poloha) << i;
                EXPECT_EQ(m.zaznam[i].cislo_cil, v.zaznamy[i].cisloCil) << i;
            }
            int prerovnano = 0, skupin = 0;
            m.UsporadejSkupinyDlePolohy(prerovnano, skupin);
            // Only face II first needs reordering: 3 stations × 3 sets = 9 groups; the classic
            // order needs none.
            EXPECT_EQ(skupin, p.poradi == TporadiPoloh::druhaPrvni ? 3 * 3 : 0);
            m.PoradiPrvniDruhaPoloha();

            Tmereni M1;
            m.ZpracujSkupinyPoloha(M1, 2);
            std::vector<std::string> cisla;
            M1.PoradiBoduPriradit(cisla);
            M1.PrumerSkupin();
            Tsouradnice body;
            std::map<std::string, Tbod3> pravda;
            // Each point the program lists gets its true coordinates and factor, with the base
            // factor where the point has none.
            for (const auto& c : cisla) {
                for (const auto& b : sit.body)
                    if (b.cislo == c) {
                        Tbod bod;
                        VyprazdnitBod(bod);
                        bod.cislo = c;
                        bod.X = b.X;
                        bod.Y = b.Y;
                        bod.Z = b.Z;
                        bod.zkresleni = b.zkresleni > 0 ? b.zkresleni : sit.redukce.zakladniZkresleni;
                        bod.JePlny = true;
                        body.PridejBod(bod);
                        pravda[c] = {b.X, b.Y, b.Z, bod.zkresleni};
                    }
            }
            ASSERT_EQ(body.bod.size(), cisla.size());
            // The program must find the same level as the generator reported.
            const real H0 = VyskaHladiny(body, n);
            EXPECT_NEAR(static_cast<double>(H0), static_cast<double>(v.vyskaHladiny), 1e-12);
            // One reduced record per line: 10 for MalaSit.
            EXPECT_EQ(RedukceMereni(M1, body, sit.redukce.polomerRefPlochy, H0), 10);
            ASSERT_EQ(M1.Pocet(), 10);
            for (const auto& z : M1.zaznam) {
                SCOPED_TRACE(z.cislo_stn + " -> " + z.cislo_cil);
                const Tbod3 &A = pravda.at(z.cislo_stn), &B = pravda.at(z.cislo_cil);
                const real m = z.zkresleniDelky;
                // The same factor as the Redukuj formula: level ratio times the mean point factor.
                EXPECT_NEAR(static_cast<double>(m), static_cast<double>((sit.redukce.polomerRefPlochy + H0) /
                                                                        (sit.redukce.polomerRefPlochy + (A.Z + B.Z) / 2) *
                                                                        (A.m + B.m) / 2), 1e-18);
                if (z.delka != 0)
                    EXPECT_NEAR(static_cast<double>(z.delka), static_cast<double>(SikmaDelkaMeritko(A, B, m)), 2e-6);
                else
                    EXPECT_EQ(z.cislo_cil, "5");
                EXPECT_NEAR(static_cast<double>(z.zenit), static_cast<double>(ZenitBoduMeritko(A, B, m)), 2e-9);
                const auto& st = sit.stanoviska[z.poradi - 1];
                EXPECT_NEAR(static_cast<double>(RozdilUhlu(z.smer + st.orientace, SmernikBodu(A, B))), 0.0, 2e-9);
            }
        }
    }
}

// The program objects built directly equal what the program's readers make of the files.
TEST(SyntetickaSit, ProgramObjectsMatchTheFiles) {
    TsyntetickaSit sit = MalaSit();
    // Noise on directions and distances, so the comparison is not of round values.
    sit.sigSmer = 0.0001L;
    sit.sigDelka = 0.003L;
    TformatSyntetickeSite f;
    // Angles in degrees and lengths in feet, coordinates in feet with Y, X, Z order.
    f.uhel = 2;
    f.delka = 1;
    f.souradnice = 1;
    f.poradiSouradnice = 1;
    const std::string slozka = DocasnaSlozka("objekty");
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) << chyba;
    Tnastaveni n;
    n.Default();
    NastavitSyntetickouSit(n, sit, f);
    // The settings must take over the format of the generated files.
    EXPECT_EQ(n.jednotky.uhel, 2);
    EXPECT_EQ(n.jednotky.delka, 1);
    EXPECT_EQ(n.jednotky.souradnice, 1);
    EXPECT_EQ(n.souborVstup.typSouradnice, 1);
    EXPECT_EQ(n.redukceMereni.zakladniZkresleni, sit.redukce.zakladniZkresleni);

    Tmereni zeSouboru, primo;
    std::vector<std::string> radky;
    ASSERT_TRUE(NacistTextovySoubor(v.souborMtx, radky, chyba)) << chyba;
    int radek = 0;
    ASSERT_TRUE(NacistMTX(radky, zeSouboru, n, radek)) << radek;
    // Builds the records straight from the generator's result, without any file.
    SyntetickaSurovaMereni(v, primo);
    ASSERT_EQ(primo.Pocet(), zeSouboru.Pocet());
    for (int i = 0; i < primo.Pocet(); ++i) {
        const Tzaznam &a = primo.zaznam[i], &b = zeSouboru.zaznam[i];
        EXPECT_EQ(a.poradi, b.poradi);
        EXPECT_EQ(a.skupina, b.skupina);
        EXPECT_EQ(a.poloha, b.poloha);
        EXPECT_EQ(a.cislo_stn, b.cislo_stn);
        EXPECT_EQ(a.cislo_cil, b.cislo_cil);
        EXPECT_NEAR(static_cast<double>(a.vyska_stn), static_cast<double>(b.vyska_stn), 1e-6);
        EXPECT_NEAR(static_cast<double>(a.vyska_cil), static_cast<double>(b.vyska_cil), 1e-6);
        // 1e-6 and 1e-9 cover the rounding of the file's decimals.
        EXPECT_NEAR(static_cast<double>(a.delka), static_cast<double>(b.delka), 1e-6);
        EXPECT_NEAR(static_cast<double>(a.smer), static_cast<double>(b.smer), 1e-9);
        EXPECT_NEAR(static_cast<double>(a.zenit), static_cast<double>(b.zenit), 1e-9);
        EXPECT_EQ(a.sig_smer, b.sig_smer);
        EXPECT_EQ(a.zkresleniDelky, b.zkresleniDelky);
    }

    Tinfo info;
    n.okno.bodyVstup = 1;
    Tsouradnice fixZeSouboru, fixPrimo, merZeSouboru, merPrimo;
    // One fixed-point file and one factor file, each read with success.
    EXPECT_EQ(fixZeSouboru.NacteniSouboru(info, n, {v.souborFixni}).pocetUspesnych, 1);
    EXPECT_EQ(merZeSouboru.NacteniSouboruMeritko(info, n, {v.souborMeritko}).pocetUspesnych, 1);
    SyntetickeFixniBody(sit, fixPrimo);
    SyntetickaMeritka(sit, merPrimo);
    ASSERT_EQ(fixPrimo.bod.size(), 2u);
    ASSERT_EQ(fixZeSouboru.bod.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Tbod &a = fixPrimo.bod[i], &b = fixZeSouboru.bod[i];
        EXPECT_EQ(a.cislo, b.cislo);
        EXPECT_EQ(a.poradi, b.poradi);
        EXPECT_NEAR(static_cast<double>(a.X), static_cast<double>(b.X), 1e-6);
        EXPECT_NEAR(static_cast<double>(a.Y), static_cast<double>(b.Y), 1e-6);
        EXPECT_NEAR(static_cast<double>(a.Z), static_cast<double>(b.Z), 1e-6);
        EXPECT_EQ(a.JeFixni, b.JeFixni);
        EXPECT_EQ(a.JePlny, b.JePlny);
        EXPECT_EQ(a.zkresleni, b.zkresleni);
        EXPECT_EQ(a.sig_X, b.sig_X);
    }
    // The three points with their own factor: 1, 2 and 4.
    ASSERT_EQ(merPrimo.bod.size(), 3u);
    ASSERT_EQ(merZeSouboru.bod.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(merPrimo.bod[i].cislo, merZeSouboru.bod[i].cislo);
        EXPECT_NEAR(static_cast<double>(merPrimo.bod[i].zkresleni), static_cast<double>(merZeSouboru.bod[i].zkresleni),
                    1e-10);
        EXPECT_EQ(merPrimo.bod[i].JeFixni, merZeSouboru.bod[i].JeFixni);
    }
}

// The program reads the supplementary files and, preparing them against the true coordinates,
// finds no difference between measured and computed values.
TEST(SyntetickaSit, TheProgramPreparesTheSupplementaryFilesWithoutDifferences) {
    TsyntetickaSit sit = MalaSit();
    sit.redukce.typHladiny = 1;
    // 2 bearings, 3 slope distances, 2 height differences and 2 plumbings, matching pocty below.
    sit.doplnky = {{1, "1", "3", 0, 0},      {1, "4", "2", 0, 0},       {2, "4", "5", 1.55L, 1.3L},
                   {2, "1", "3", 1.6L, 0},   {2, "3", "2", 1.5L, 2.0L}, {3, "2", "4", 0, 0},
                   {3, "5", "1", 0, 0},      {4, "5", "6", 0, 0},       {4, "3", "5", 0, 0}};
    // A point on the vertical of point 5, not observed by the stations (its height lies inside
    // the range of the others, so the mean level does not change).
    sit.body.push_back({"6", 1402.5L, 2601.25L, 300.0L, false, -1});
    TformatSyntetickeSite f;
    const std::string slozka = DocasnaSlozka("doplnky");
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) << chyba;
    Tnastaveni n;
    n.Default();
    NastavitSyntetickouSit(n, sit, f);

    TdoplnkoveMereni vstup, pripravene;
    // The expected line count for each kind, in kind order.
    const int pocty[4] = {2, 3, 2, 2};
    for (int druh = 1; druh <= 4; ++druh) {
        std::vector<std::string> radky;
        ASSERT_TRUE(NacistTextovySoubor(v.souboryDoplnek[druh - 1], radky, chyba)) << chyba;
        int pozice = 0;
        // On failure, pozice reports the line where reading stopped.
        ASSERT_TRUE(NacistRadkyDoplnku(radky, druh, n, vstup.Seznam(druh), pozice)) << druh << " line " << pozice;
        EXPECT_EQ(vstup.Seznam(druh).Pocet(), pocty[druh - 1]);
    }
    // Every point with its true coordinates: the non-fixed as approximate, the fixed as fixed.
    Tsouradnice urcovane, fixni, meritka;
    SyntetickeFixniBody(sit, fixni);
    SyntetickaMeritka(sit, meritka);
    // The fixed points come from SyntetickeFixniBody, so only the others are added as points to
    // determine.
    for (const auto& b : sit.body) {
        if (b.jeFixni) continue;
        Tbod bod;
        VyprazdnitBod(bod);
        bod.cislo = b.cislo;
        bod.X = b.X;
        bod.Y = b.Y;
        bod.Z = b.Z;
        bod.JePlny = true;
        urcovane.PridejBod(bod);
    }
    // Both point lists take their factors from the factor list, as the program reads it.
    urcovane.NacistZkresleni(n, meritka);
    fixni.NacistZkresleni(n, meritka);
    Tinfo info;
    ASSERT_TRUE(pripravene.ZpracovaniDoVyrovnani(vstup, urcovane, fixni, n, info));
    for (int druh = 1; druh <= 4; ++druh) {
        const Tmereni& seznam = pripravene.Seznam(druh);
        ASSERT_EQ(seznam.Pocet(), pocty[druh - 1]) << druh;
        for (const auto& z : seznam.zaznam) {
            SCOPED_TRACE(std::to_string(druh) + ": " + z.cislo_stn + " -> " + z.cislo_cil);
            // Plumbing 3 -> 5 joins points that are not on one vertical and is checked below.
            if (druh == 4 && z.cislo_stn == "3") continue;   // not on one vertical: below
            // Bearings are angles, allowed 1e-9 rad; the other kinds are lengths, allowed 2e-6.
            const real tolerance = druh == 1 ? 1e-9L : 2e-6L;
            // The difference between the measured and computed value must vanish, and no check may
            // be raised.
            EXPECT_NEAR(static_cast<double>(z.zapracovaniPoloha[2]), 0.0, static_cast<double>(tolerance));
            EXPECT_FALSE(z.kontrola[0]);
        }
    }
    // The plumbing 3-5 joins points 500 m apart: the truth lists the horizontal distance the
    // program finds, and the program flags it.
    const Tzaznam& svislice = pripravene.provazeni.zaznam[1];
    ASSERT_EQ(svislice.cislo_stn, "3");
    EXPECT_NEAR(static_cast<double>(svislice.zapracovaniPoloha[2]), static_cast<double>(v.doplnky.back().hodnotaPravda), 1e-9);
    // Points 3 (1400, 3100.75) and 5 (1402.5, 2601.25) differ by 2.5 and 499.5, which is about
    // 499.506 horizontally.
    EXPECT_NEAR(static_cast<double>(v.doplnky.back().hodnotaPravda), static_cast<double>(std::hypot(2.5L, 499.5L)), 1e-12);
    EXPECT_TRUE(svislice.kontrola[0]);
    // doplnky[7] is plumbing 5 -> 6, which share X and Y, so the true value is 0.
    EXPECT_EQ(v.doplnky[7].hodnotaPravda, 0);
}
