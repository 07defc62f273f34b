#pragma once
// The point record, the point list and the point geometry shared by the whole program.
//
// Every set of points (fixed points, points of the output system of a transformation,
// scale-factor points, approximate, adjusted and transformed coordinates, the clipboard)
// is one Tsouradnice. The list is a plain container: it never checks its own contents;
// the checks live in checks/Kontroly.h.
//
// Internal units: metres and radians. Bearings run from +X towards +Y.
#include "foundation/Typy.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Tnastaveni;
class Tinfo;
class Tmereni;
class TvektorMereni;

// Error ellipsoid of a point: three semi-axes, each with length (m), bearing and zenith angle (rad).
struct Telipsoid {
    real a_delka = 0, a_smernik = 0, a_zenit = 0;
    real b_delka = 0, b_smernik = 0, b_zenit = 0;
    real c_delka = 0, c_smernik = 0, c_zenit = 0;
};

// Error ellipse of a point: semi-axes (m) and the bearing of the major axis (rad).
struct Telipsa {
    real a_delka = 0, b_delka = 0, a_smernik = 0;
};

// One point. A record that merely comes into being (constructor, Velikost) is all zeros;
// the empty state of VyprazdnitBod has -1 in the deviations, scale factor and axis lengths.
struct Tbod {
    std::int32_t soubor = 0;  // Tsoubor.ID of the source file, 0 when entered by hand
    std::int32_t poradi = 0;  // serial number in its list
    std::string cislo;        // point number, compared exactly
    real X = 0, Y = 0, Z = 0;
    real sig_X = 0, sig_Y = 0, sig_Z = 0;  // <= 0: not given
    real zkresleni = 0;                    // scale factor of the projection, -1 not given
    Telipsoid elipsoid;
    Telipsa elipsa;
    bool JePlny = false;
    bool JeFixni = false;
    bool JeAktiv = false;
    // [0] duplicate number, [1] duplicate horizontal position (scale-factor list: factor
    // out of range), [2] duplicate X, Y, Z position, [3] not used
    std::array<bool, 4> kontrola{};
};

// ---- point-record operations ----
void VyprazdnitBod(Tbod& bod);   // empty state; kontrola is left as it is
void ProhoditXY(Tbod& bod);      // swaps X/Y and sig_X/sig_Y
void VymazatOdchylkyBodu(Tbod& bod);  // deviations := 0
bool BodMaChybu(const Tbod& bod);
bool StejnaPolohaXYZ(const Tbod& a, const Tbod& b);
bool StejnaPolohaXY(const Tbod& a, const Tbod& b);

// ---- point geometry (metres, radians) ----
real VodorovnaDelka(const Tbod& A, const Tbod& B);
real VodorovnaDelkaXY(real X1, real Y1, real X2, real Y2);
real SikmaDelka(const Tbod& A, const Tbod& B);
real SikmaDelkaMeritko(const Tbod& A, const Tbod& B, real m);
real SmernikBodu(const Tbod& A, const Tbod& B);                 // in [0, 2pi)
real SmernikXY(real X1, real Y1, real X2, real Y2);             // in [0, 2pi)
real ZenitBodu(const Tbod& A, const Tbod& B);                   // 0 when it cannot be computed
real ZenitBoduMeritko(const Tbod& A, const Tbod& B, real m);    // 0 when it cannot be computed

// Point-number order: a shorter number first, numbers of equal length by character codes.
bool CisloBoduPred(const std::string& a, const std::string& b);

// Value of sort key `velicina` (1..19) of a record; the number (key 1) has no real value.
real HodnotaKliceBodu(const Tbod& bod, int velicina);

class Tsouradnice;

// First-match index of the point numbers of a list, built once for a batch of look-ups.
// It reflects the list at the moment it was built; rebuild it after the numbers or the
// order of the records change.
class TindexBodu {
public:
    TindexBodu() = default;
    explicit TindexBodu(const Tsouradnice& souradnice);
    void Sestavit(const Tsouradnice& souradnice);
    // 0-based index of the first record with that number, -1 when there is none
    int Poradi(const std::string& cislo) const;
    bool Existuje(const std::string& cislo) const { return Poradi(cislo) >= 0; }
private:
    std::unordered_map<std::string, int> prvni;
};

// Result of reading a batch of point or observation files.
struct TnacteniSouboru {
    int pocetSouboru = 0;   // files registered
    int pocetUspesnych = 0; // of them read successfully
    int pocetZaznamu = 0;   // records (points) appended
    // files that could not be opened at all: "path: reason", in the order chosen
    std::vector<std::string> neotevrene;
};

class Tsouradnice {
public:
    std::vector<Tbod> bod;

    explicit Tsouradnice(int pocet = 0);

    // size
    void Velikost(int pocet);
    void Clear();

    // adding and inserting
    void PridejBod(const Tbod& novy);
    void PridejPrazdnyBod();
    void PridejBody2(const Tsouradnice& souradnice);
    void VlozitBodNaPoradi(const Tbod& novy, int poradi);
    // Append one point per normalised line "number X Y Z" (or "number factor" for
    // PridejBodyMeritko, "number X Y Z fix" for PridejBodyFix).
    void PridejBody(const std::vector<std::string>& strList, int identifikator);
    void PridejBodyFix(const std::vector<std::string>& strList, int identifikator);
    void PridejBodyFixVse(const std::vector<std::string>& strList, int identifikator, bool fix);
    void PridejBodyMeritko(const std::vector<std::string>& strList, int identifikator, bool fix);

    // copying and derived lists
    void Kopiruj(const Tsouradnice& souradnice);
    void KopirujVyrovnaneProZobrazeni(const Tsouradnice& souradnice, real odchylkaJednotkova, int pocetUrcovanych);
    void Prirustky(const Tsouradnice& vyrovnane, const Tsouradnice& priblizne, int pocetBodu);
    void UlozeniElipsoiduDoSouradnice(const Tsouradnice& vstup, real odchylkaJednotkova, int pocetBodu);

    // removing and reordering
    void VyprazdniZaznamDlePoradi(int poradi);
    void SmazPrazdneZaznamy();
    bool SmazPrazdneZaznamyNaKonci();
    void SeraditPoradi();
    void PosunZaznam(int& poradi, bool smer);
    void Sort(int velicina);
    Tbod Max(int velicina);
    void Medians();

    // queries (exact numbers, first match in array order)
    Tbod BodSCislem(const std::string& cislo) const;
    bool ExitujeBod(const std::string& cislo) const;
    bool PoradiBodu(const std::string& cislo, int& poradi) const;
    bool PoradiDvojiceBodu(const std::string& cislo1, const std::string& cislo2, int& poradi1, int& poradi2) const;
    int PoradiBoduSCislem(const std::string& cisloVstup, int& pocatek, int konec) const;
    bool ExistujePlnyBod() const;
    bool ExistujeAktivBod() const;
    int PocetPlnychBodu() const;
    int PocetFixnichBodu() const;
    int PocetNefixnichBodu() const;
    int PocetAktivBodu() const;
    int PocetNeaktivBodu() const;

    // observation-related
    void NacistZkresleni(const Tnastaveni& nastaveni, const Tsouradnice& souradniceMeritko);
    void DoVyrovnani(const TvektorMereni& mereni);
    bool OdstranitNeobsazeneVMereni(const Tmereni& mereni);

    // files: reading the chosen files (the purpose comes from nastaveni.okno.bodyVstup:
    // 1 fixed points, 2 transformation points; typ from souborVstup.typSouradnice)
    TnacteniSouboru NacteniSouboru(Tinfo& info, const Tnastaveni& nastaveni, const std::vector<std::string>& cesty);
    TnacteniSouboru NacteniSouboruMeritko(Tinfo& info, const Tnastaveni& nastaveni, const std::vector<std::string>& cesty);
    // Writing: false with a reason when the file was not written; the previous file is kept.
    bool UlozeniSouboru(const std::string& cesta, const Tnastaveni& nastaveni, std::string& chyba) const;
    bool UlozeniSouboruMeritko(const std::string& cesta, const Tnastaveni& nastaveni, std::string& chyba) const;

    // line forms of the project and epoch files
    void UlozDoStringList(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const;
    void UlozDoStringListFix(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const;
    void UlozDoStringListFixAktiv(std::vector<std::string>& strList, int pocetDecimal, bool zaokrouhlovat) const;
    void UlozDoStringListMeritko(std::vector<std::string>& strList) const;
    bool NacistBodyFix(const std::vector<std::string>& strList);
    bool NacistBodyOdchylky(const std::vector<std::string>& strList);
    bool NacistBodyMeritko(const std::vector<std::string>& strList);
};

// Copies every record of `zdroj` whose number is in `cisla` into `fixni` (JeFixni) or
// `nefixni`, in order; both outputs are cleared first.
void RozdelitFixni(Tsouradnice& fixni, Tsouradnice& nefixni, const Tsouradnice& zdroj, const std::vector<std::string>& cisla);

// Normalising the lines of a coordinate file (type 0 XYZ, 1 YXZ; jednotka 1 = feet) to
// "number X Y Z" in metres. On the first failing line the list is emptied and `pozice` is
// that line's position among the non-empty lines; otherwise `pozice` is the line count.
bool NormalizovatRadkySouradnic(std::vector<std::string>& radky, int typ, int jednotka, int& pozice);
// The same for a scale-factor file: exactly "number factor"; the lines are kept as they are.
bool NormalizovatRadkyMeritka(std::vector<std::string>& radky, int& pozice);
