// Coordinate and scale-factor files, and the line forms of the project and epoch files.
#include "points/Souradnice.h"

#include <cmath>

#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"
#include "foundation/TextovySoubor.h"

namespace {

// Register groups in Tinfo: NacteniSouboru files coordinate files under the first or the second
// according to the input purpose, and scale-factor files always go to the third.
constexpr int skupinaFixni = 1;
constexpr int skupinaTransformace = 2;
constexpr int skupinaMeritko = 3;


// "-1" true, "0" false (any other integer: not zero is true).
bool PrecistBool(const std::string& text, bool& hodnota)
{
    int i = 0;
    // On a token that is not an integer the function fails and leaves hodnota as it was.
    if (!JeCeleCislo(text, i)) return false;
    hodnota = i != 0;
    return true;
}

std::string Bool(bool b) { return std::to_string(BoolNaCislo(b)); }

// Every non-empty line of a file, trimmed, with its tokens.
std::vector<TtextVektor> TokenyRadku(const std::vector<std::string>& radky)
{
    // Lines without a token are dropped, so a position in the result counts non-blank lines, not
    // lines of the file; progress is reported for each line read.
    std::vector<TtextVektor> vysledek;
    vysledek.reserve(radky.size());
    std::size_t i = 0;
    for (const std::string& r : radky) {
        PrubehRadku(i++, radky.size());
        TtextVektor t = RozdelitRadek(r);
        if (!t.empty()) vysledek.push_back(std::move(t));
    }
    return vysledek;
}

// One parsed line of a point file.
struct TradekBodu {
    std::string cislo;
    real X = 0, Y = 0, Z = 0;  // X carries the scale factor of a scale-factor line
};

// Reading of a batch of files of one purpose: every file is registered, successful or not;
// a file that cannot be opened is registered as not read and reported with the reason.
// `precist` turns the lines of a file into points (false with the position of the bad line),
// `pridat` appends them with the file's identifier.
template <class Cteni, class Pridani>
TnacteniSouboru NacistSoubory(Tsouradnice& seznam, Tinfo& info, int skupina, int typ,
                              const std::vector<std::string>& cesty, Cteni precist, Pridani pridat)
{
    TnacteniSouboru vysledek;
    // Every file is read before any is added: a read cancelled in the progress report leaves
    // the list and the register as they were.
    const std::size_t n = cesty.size();
    std::vector<std::vector<TradekBodu>> nactene(n);
    std::vector<int> pozice(n, 0);
    std::vector<std::string> neotevrene;
    for (std::size_t i = 0; i < n; ++i) {
        // Each file gets an equal share of the progress; inside it the reading takes the part up
        // to kPodilCteniSouboru and the parsing the rest. The reading part is scoped so that it
        // closes before the parsing part opens.
        TcastPrubehu cast(static_cast<double>(i) / n, static_cast<double>(i + 1) / n, cesty[i]);
        std::vector<std::string> radky;
        std::string chyba;
        bool otevreno = false;
        {
            TcastPrubehu cteni(0, kPodilCteniSouboru);
            otevreno = NacistTextovySoubor(cesty[i], radky, chyba);
        }
        TcastPrubehu rozbor(kPodilCteniSouboru, 1);
        if (otevreno) {
            // A file that opens but fails to parse keeps the position of its bad line for the
            // register and contributes no points.
            if (!precist(radky, nactene[i], pozice[i])) nactene[i].clear();
        } else {
            neotevrene.push_back(cesty[i] + ": " + chyba);
        }
    }
    HlasitPrubeh(1);
    vysledek.neotevrene = std::move(neotevrene);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& cesta = cesty[i];
        const std::vector<TradekBodu>& body = nactene[i];
        // A file is registered as read only when it yielded points, so an opened file holding only
        // blank lines counts as unsuccessful. Its identifier is read back from the last entry of
        // the group, the one just registered.
        info.PridejNactenySoubor(skupina, cesta, typ, !body.empty(), pozice[i]);
        const int id = info.VratSoubory(skupina).back().ID;
        ++vysledek.pocetSouboru;
        if (!body.empty()) ++vysledek.pocetUspesnych;
        // Trailing empty records are removed before each append, so the new points follow the last
        // full record and their serial numbers continue from it.
        seznam.SmazPrazdneZaznamyNaKonci();
        pridat(body, id);
        vysledek.pocetZaznamu += static_cast<int>(body.size());
    }
    return vysledek;
}

// Appends parsed points as the line appenders do: the record emptied, then file, serial
// number, number, the fields of the kind and JePlny.
void PridatBody(Tsouradnice& s, const std::vector<TradekBodu>& body, int identifikator, bool meritko, bool fix)
{
    const std::size_t L = s.bod.size();
    // poradi is the 1-based position in the whole list. Example: a list of 3 records and 2 new
    // points give 4 and 5. For a scale line only zkresleni is set, taken from the X field.
    s.bod.resize(L + body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        Tbod& b = s.bod[L + i];
        VyprazdnitBod(b);
        b.soubor = identifikator;
        b.poradi = static_cast<std::int32_t>(L + i + 1);
        b.cislo = body[i].cislo;
        if (meritko) {
            b.zkresleni = body[i].X;
        } else {
            b.X = body[i].X;
            b.Y = body[i].Y;
            b.Z = body[i].Z;
        }
        b.JeFixni = fix;
        b.JePlny = true;
    }
}

// Points of a coordinate file (type 0 XYZ, 1 YXZ; jednotka 1 feet), in metres.
bool PrecistBodySouradnic(const std::vector<std::string>& radky, int typ, int jednotka, std::vector<TradekBodu>& body,
                          int& pozice)
{
    // pozice counts non-blank lines, so on failure it gives the ordinal of the bad non-blank line,
    // not its line in the file. An unknown type fails with pozice 0 and no points.
    pozice = 0;
    body.clear();
    if (typ != 0 && typ != 1) return false;
    body.reserve(radky.size());
    std::size_t i = 0;
    for (const std::string& radek : radky) {
        PrubehRadku(i++, radky.size());
        TtextVektor t = RozdelitRadek(radek);
        if (t.empty()) continue;  // blank lines are not counted
        ++pozice;
        real h[3] = {0, 0, 0};
        // A line must have exactly four tokens: number and three values.
        bool ok = t.size() == 4;
        for (int k = 0; ok && k < 3; ++k) ok = PrecistCislo(t[k + 1], h[k]);
        TradekBodu b;
        b.cislo = std::move(t[0]);
        // Type 1 swaps the first two columns: "5 100 200 10" gives X = 200, Y = 100, Z = 10.
        b.X = DelkaNaMetry(jednotka, typ == 0 ? h[0] : h[1]);
        b.Y = DelkaNaMetry(jednotka, typ == 0 ? h[1] : h[0]);
        b.Z = DelkaNaMetry(jednotka, h[2]);
        // the converted values must still be numbers the reader accepts (feet to metres
        // can leave the range)
        if (!ok || !CisloZapsatelne(b.X) || !CisloZapsatelne(b.Y) || !CisloZapsatelne(b.Z)) {
            // One bad line rejects the whole file; no point of it is kept.
            body.clear();
            return false;
        }
        body.push_back(std::move(b));
    }
    return true;
}

// Points of a scale-factor file: exactly "number factor".
bool PrecistBodyMeritka(const std::vector<std::string>& radky, std::vector<TradekBodu>& body, int& pozice)
{
    pozice = 0;
    body.clear();
    body.reserve(radky.size());
    std::size_t i = 0;
    for (const std::string& radek : radky) {
        PrubehRadku(i++, radky.size());
        TtextVektor t = RozdelitRadek(radek);
        if (t.empty()) continue;
        ++pozice;
        TradekBodu b;
        // Any line that is not exactly two tokens, or whose factor is not a number, rejects the
        // whole file.
        if (t.size() != 2 || !PrecistCislo(t[1], b.X)) {
            body.clear();
            return false;
        }
        b.cislo = std::move(t[0]);
        body.push_back(std::move(b));
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- normalising file lines

bool NormalizovatRadkySouradnic(std::vector<std::string>& radky, int typ, int jednotka, int& pozice)
{
    std::vector<TradekBodu> body;
    const bool ok = PrecistBodySouradnic(radky, typ, jednotka, body, pozice);
    // radky is cleared before the result is checked, so on failure the caller gets an empty list.
    // On success each line is rebuilt as number X Y Z in metres, whatever the input column order
    // and unit.
    radky.clear();
    if (!ok) return false;
    for (const TradekBodu& b : body)
        radky.push_back(b.cislo + " " + CisloNaText(b.X) + " " + CisloNaText(b.Y) + " " + CisloNaText(b.Z));
    return true;
}

bool NormalizovatRadkyMeritka(std::vector<std::string>& radky, int& pozice)
{
    std::vector<TradekBodu> body;
    // Scale lines are not rebuilt from the parsed numbers; they are only trimmed and blank ones
    // dropped, so each factor keeps its text as written.
    const bool ok = PrecistBodyMeritka(radky, body, pozice);
    if (!ok) {
        radky.clear();
        return false;
    }
    std::vector<std::string> vysledek;
    for (const std::string& r : radky)
        if (!JePrazdnyText(r)) vysledek.push_back(Orezat(r));
    radky = std::move(vysledek);
    return true;
}

// ---------------------------------------------------------------- appending normalised lines

namespace {

// Which fields a line fills: plain coordinates, coordinates with a fixed flag in the fifth column,
// coordinates with one flag for the whole batch, or a scale factor.
enum class Druh { souradnice, fix, fixVse, meritko };

// The lines are expected in normalised form, so nothing fails: a missing or unreadable value
// becomes 0, and even a blank line gives a full record with an empty number.
void PridatRadky(Tsouradnice& s, const std::vector<std::string>& strList, int identifikator, Druh druh, bool fix)
{
    const std::size_t L = s.bod.size();
    s.bod.resize(L + strList.size());
    for (std::size_t i = 0; i < strList.size(); ++i) {
        Tbod& b = s.bod[L + i];
        VyprazdnitBod(b);
        b.soubor = identifikator;
        b.poradi = static_cast<std::int32_t>(L + i + 1);
        const TtextVektor t = RozdelitRadek(strList[i]);
        auto hodnota = [&t](std::size_t k) {
            real h = 0;
            // h is reset to 0 after a failed parse so that a partly written value is not kept.
            if (k < t.size() && !PrecistCislo(t[k], h)) h = 0;
            return h;
        };
        b.cislo = t.empty() ? std::string() : t[0];
        if (druh == Druh::meritko) {
            b.zkresleni = hodnota(1);
            b.JeFixni = fix;
        } else {
            b.X = hodnota(1);
            b.Y = hodnota(2);
            b.Z = hodnota(3);
            if (druh == Druh::fix) {
                bool f = false;
                // A missing or unreadable fifth column leaves the point not fixed. For
                // Druh::souradnice JeFixni is left as VyprazdnitBod set it.
                if (t.size() > 4) PrecistBool(t[4], f);
                b.JeFixni = f;
            } else if (druh == Druh::fixVse) {
                b.JeFixni = fix;
            }
        }
        b.JePlny = true;
    }
}

} // namespace

void Tsouradnice::PridejBody(const std::vector<std::string>& strList, int identifikator)
{
    PridatRadky(*this, strList, identifikator, Druh::souradnice, false);
}

void Tsouradnice::PridejBodyFix(const std::vector<std::string>& strList, int identifikator)
{
    PridatRadky(*this, strList, identifikator, Druh::fix, false);
}

void Tsouradnice::PridejBodyFixVse(const std::vector<std::string>& strList, int identifikator, bool fix)
{
    PridatRadky(*this, strList, identifikator, Druh::fixVse, fix);
}

void Tsouradnice::PridejBodyMeritko(const std::vector<std::string>& strList, int identifikator, bool fix)
{
    PridatRadky(*this, strList, identifikator, Druh::meritko, fix);
}

// ---------------------------------------------------------------- reading files

TnacteniSouboru Tsouradnice::NacteniSouboru(Tinfo& info, const Tnastaveni& nastaveni, const std::vector<std::string>& cesty)
{
    const int ucel = nastaveni.okno.bodyVstup;
    // Purpose 1 appends fixed points to the first group, purpose 2 non-fixed points to the second;
    // any other purpose reads and registers nothing.
    if (ucel != 1 && ucel != 2) return {};
    const int typ = nastaveni.souborVstup.typSouradnice;
    const int jednotka = nastaveni.jednotky.souradnice;
    return NacistSoubory(
        *this, info, ucel == 1 ? skupinaFixni : skupinaTransformace, typ, cesty,
        [typ, jednotka](const std::vector<std::string>& radky, std::vector<TradekBodu>& body, int& pozice) {
            return PrecistBodySouradnic(radky, typ, jednotka, body, pozice);
        },
        [this, ucel](const std::vector<TradekBodu>& body, int id) { PridatBody(*this, body, id, false, ucel == 1); });
}

TnacteniSouboru Tsouradnice::NacteniSouboruMeritko(Tinfo& info, const Tnastaveni& nastaveni, const std::vector<std::string>& cesty)
{
    return NacistSoubory(
        *this, info, skupinaMeritko, nastaveni.souborVstup.typMeritko, cesty,
        [](const std::vector<std::string>& radky, std::vector<TradekBodu>& body, int& pozice) {
            return PrecistBodyMeritka(radky, body, pozice);
        },
        [this](const std::vector<TradekBodu>& body, int id) { PridatBody(*this, body, id, true, true); });
}

// ---------------------------------------------------------------- writing files

bool Tsouradnice::UlozeniSouboru(const std::string& cesta, const Tnastaveni& nastaveni, std::string& chyba) const
{
    const int typ = nastaveni.souborVystup.typSouradnice;
    // The type is checked before any point, so an unknown type fails without producing lines.
    if (typ != 0 && typ != 1) {
        chyba = "unknown coordinate file type " + std::to_string(typ);
        return false;
    }
    const int jednotka = nastaveni.jednotky.souradnice;
    const int desetinna = nastaveni.presnost.souradnice.hodnota;
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < bod.size(); ++i) {
        const Tbod& b = bod[i];
        if (!b.JePlny) continue;
        const real X = MetryNaDelku(jednotka, b.X);
        const real Y = MetryNaDelku(jednotka, b.Y);
        const real Z = MetryNaDelku(jednotka, b.Z);
        // The first point that cannot be written aborts the whole save before the file is written.
        // The error names it by its 1-based position in the list, unplaced records included.
        if (!CisloBoduZapsatelne(b.cislo) || !CisloZapsatelne(X) || !CisloZapsatelne(Y) || !CisloZapsatelne(Z)) {
            chyba = "point " + std::to_string(i + 1) + " (\"" + b.cislo + "\") cannot be written";
            return false;
        }
        // Type 1 writes Y before X, the same order the reader swaps back.
        const std::string prvni = CisloNaTextDesetinna(desetinna, typ == 0 ? X : Y);
        const std::string druha = CisloNaTextDesetinna(desetinna, typ == 0 ? Y : X);
        radky.push_back(b.cislo + " " + prvni + " " + druha + " " + CisloNaTextDesetinna(desetinna, Z));
    }
    return UlozitTextovySoubor(cesta, radky, chyba);
}

bool Tsouradnice::UlozeniSouboruMeritko(const std::string& cesta, const Tnastaveni& nastaveni, std::string& chyba) const
{
    const int desetinna = nastaveni.presnost.meritko;
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < bod.size(); ++i) {
        const Tbod& b = bod[i];
        if (!b.JePlny) continue;
        // Same rules as the coordinate file: unplaced records skipped, the first unwritable point
        // stops the save.
        if (!CisloBoduZapsatelne(b.cislo) || !CisloZapsatelne(b.zkresleni)) {
            chyba = "point " + std::to_string(i + 1) + " (\"" + b.cislo + "\") cannot be written";
            return false;
        }
        radky.push_back(b.cislo + " " + CisloNaTextDesetinna(desetinna, b.zkresleni));
    }
    return UlozitTextovySoubor(cesta, radky, chyba);
}

// ---------------------------------------------------------------- line forms

void Tsouradnice::UlozDoStringList(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const
{
    strList.clear();
    for (const Tbod& b : bod) {
        if (!b.JePlny) continue;
        // The line already ends with a tab after Z, and each deviation adds its own leading tab.
        std::string r = b.cislo + "\t" + CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.X) + "\t" +
                        CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.Y) + "\t" +
                        CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.Z) + "\t";
        auto odchylka = [](real s) { return s > 0 ? CisloNaText(s) : std::string("0"); };
        // Trailing deviations that are not positive are left out, and earlier ones are written as
        // "0" placeholders, the form NacistBodyOdchylky skips. Example: sig_X 0.002, sig_Y -1,
        // sig_Z 0.005 write 0.002, 0 and 0.005.
        if (b.sig_Z > 0)
            r += "\t" + odchylka(b.sig_X) + "\t" + odchylka(b.sig_Y) + "\t" + odchylka(b.sig_Z);
        else if (b.sig_Y > 0)
            r += "\t" + odchylka(b.sig_X) + "\t" + odchylka(b.sig_Y);
        else if (b.sig_X > 0)
            r += "\t" + odchylka(b.sig_X);
        strList.push_back(std::move(r));
    }
}

void Tsouradnice::UlozDoStringListFix(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const
{
    strList.clear();
    for (const Tbod& b : bod) {
        if (!b.JePlny) continue;
        strList.push_back(b.cislo + "\t" + CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.X) + "\t" +
                          CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.Y) + "\t" +
                          CisloNaTextZaokrouhlene(pocetDecimal, zaokrouhlovat, b.Z) + "\t" + Bool(b.JeFixni));
    }
}

void Tsouradnice::UlozDoStringListFixAktiv(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const
{
    UlozDoStringListFix(strList, pocetDecimal, zaokrouhlovat);
    // Every line gets one more field after the fixed flag, always the true value.
    for (std::string& r : strList) r += "\t" + Bool(true);
}

void Tsouradnice::UlozDoStringListMeritko(std::vector<std::string>& strList) const
{
    strList.clear();
    for (const Tbod& b : bod)
        if (b.JePlny) strList.push_back(b.cislo + "\t" + CisloNaText(b.zkresleni));
}

bool Tsouradnice::NacistBodyFix(const std::vector<std::string>& strList)
{
    // The list is cleared first, so a failed read leaves it empty rather than as it was; the new
    // points replace it only when every line is valid.
    bod.clear();
    const auto radky = TokenyRadku(strList);
    std::vector<Tbod> vysledek(radky.size());
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const TtextVektor& t = radky[i];
        Tbod& b = vysledek[i];
        if (t.size() != 5 || !PrecistCislo(t[1], b.X) || !PrecistCislo(t[2], b.Y) || !PrecistCislo(t[3], b.Z) ||
            !PrecistBool(t[4], b.JeFixni))
            return false;
        b.poradi = static_cast<std::int32_t>(i + 1);
        b.cislo = t[0];
        b.JePlny = true;
    }
    bod = std::move(vysledek);
    return true;
}

bool Tsouradnice::NacistBodyOdchylky(const std::vector<std::string>& strList)
{
    bod.clear();
    const auto radky = TokenyRadku(strList);
    std::vector<Tbod> vysledek(radky.size());
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const TtextVektor& t = radky[i];
        Tbod& b = vysledek[i];
        // Four to seven tokens: number, X, Y, Z and zero to three deviations.
        if (t.size() < 4 || t.size() > 7 || !PrecistCislo(t[1], b.X) || !PrecistCislo(t[2], b.Y) ||
            !PrecistCislo(t[3], b.Z))
            return false;
        real sig[3] = {-1, -1, -1};
        const std::size_t pocet = t.size() - 4;  // deviations present
        for (std::size_t k = 0; k < pocet; ++k) {
            const std::string& text = t[4 + k];
            // a "0" placeholder before a later deviation means "not given"
            if (k + 1 < pocet && text == "0") continue;
            real h;
            if (!PrecistCislo(text, h)) return false;
            // -1 marks a deviation as not given. A value outside (0, 100) keeps it, a final "0"
            // included. Example: "P 1 2 3 0 0.005" skips the first "0" and gives only sig_Y =
            // 0.005.
            if (h > 0 && h < 100) sig[k] = h;
        }
        b.sig_X = sig[0];
        b.sig_Y = sig[1];
        b.sig_Z = sig[2];
        b.poradi = static_cast<std::int32_t>(i + 1);
        b.cislo = t[0];
        b.JePlny = true;
    }
    bod = std::move(vysledek);
    return true;
}

bool Tsouradnice::NacistBodyMeritko(const std::vector<std::string>& strList)
{
    bod.clear();
    const auto radky = TokenyRadku(strList);
    std::vector<Tbod> vysledek(radky.size());
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const TtextVektor& t = radky[i];
        Tbod& b = vysledek[i];
        // Exactly number and factor. As in the other readers, a failure leaves the list empty.
        if (t.size() != 2 || !PrecistCislo(t[1], b.zkresleni)) return false;
        b.poradi = static_cast<std::int32_t>(i + 1);
        b.cislo = t[0];
        b.JePlny = true;
    }
    bod = std::move(vysledek);
    return true;
}

// ---------------------------------------------------------------- scale factors

void Tsouradnice::NacistZkresleni(const Tnastaveni& nastaveni, const Tsouradnice& souradniceMeritko)
{
    const TindexBodu index(souradniceMeritko);
    for (Tbod& b : bod) {
        if (!b.JePlny) continue;
        const int i = index.Poradi(b.cislo);
        // Points are matched by number. A placed point missing from the scale list gets the basic
        // factor of the settings; unplaced records keep theirs.
        b.zkresleni = i >= 0 ? souradniceMeritko.bod[i].zkresleni : nastaveni.redukceMereni.zakladniZkresleni;
    }
}
