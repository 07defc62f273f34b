#pragma once
// Raw observation record and the ordered list of records grouped by station occupation.
// The same two types carry every derived observation list of the program (face
// differences, face means, set means, observations prepared for the adjustment, ...).
#include "foundation/Typy.h"

#include <array>
#include <string>
#include <vector>

class Tinfo;
class Tnastaveni;

// One pointing of the instrument from a station to a target.
struct Tzaznam {
    int soubor = 0;          // identifier of the source file; 0 = entered by hand
    int poradi = 0;          // serial number of the station occupation, 1-based; 0 = empty record
    int skupina = 0;         // set number within the station, 1-based; 0 = no set
    bool poloha = false;     // telescope face: true face I, false face II
    std::string cislo_stn;   // station point number
    std::string cislo_cil;   // target point number
    real vyska_stn = -1;     // instrument height (m)
    real vyska_cil = -1;     // target height (m)
    real delka = -1;         // slope distance (m); 0 = not measured
    real smer = -1;          // horizontal direction (rad)
    real zenit = -1;         // zenith angle (rad)
    real sig_delka = -1;     // given standard deviations (<= 0 = not given)
    real sig_smer = -1;
    real sig_zenit = -1;
    real vaha_delka = -1;    // weights
    real vaha_smer = -1;
    real vaha_zenit = -1;
    real smernik = -1;       // bearing (rad)
    real posun = -1;         // orientation shift (rad)
    real sig_posun = -1;     // standard deviation of the orientation shift
    int iStn = -1;           // index of the station point in the point-number list
    int iCil = -1;           // index of the target point in the point-number list
    int iPrvni = -1;         // list index of the pair's record in the first half of the set
    int iDruha = -1;         // list index of the pair's record in the second half of the set
    bool delka_JeOdlehla = false;
    bool smer_Jeodlehla = false;
    bool zenit_JeOdlehla = false;
    bool jeZkontrolovano = false;   // the station was processed by the current checking pass
    std::array<bool, 15> kontrola{};    // check flags; [0] a limit is exceeded
    // Face values of the pointing pair: [0..2] differences II - I of distance, direction and
    // zenith angle, [3..5] face means of the same.
    std::array<real, 6> zapracovaniPoloha{-1, -1, -1, -1, -1, -1};
    real zkresleniDelky = 1.0L;         // scale distortion applied to the distance; 1 = none

    // A default record is the empty (cleared) record.
    void Vyprazdnit() { *this = Tzaznam(); }
    void VyprazdnitSmerodatneOdchylky() { sig_delka = sig_smer = sig_zenit = -1; }

    bool JePlny() const { return poradi != 0; }
    bool JeVeSkupine() const { return skupina != 0; }
    bool MaDelku() const { return delka != 0; }
    bool JeOznacen() const;
    // Partner of the pointing in the other face: same station, set and target, other face.
    bool JePartnerPolohy(const Tzaznam& z) const {
        return poradi == z.poradi && skupina == z.skupina && cislo_cil == z.cislo_cil && poloha != z.poloha;
    }
    // The same pointing in another set: same station, target and face, other set.
    bool JeStejneMereniJineSkupiny(const Tzaznam& z) const {
        return poradi == z.poradi && cislo_cil == z.cislo_cil && poloha == z.poloha && skupina != z.skupina;
    }
};

// Face values of a pointing pair from its face-I and face-II records:
// [0] d_II - d_I, [1] direction difference, [2] zenith sum deviation,
// [3] mean distance, [4] mean direction, [5] mean zenith angle.
// A distance measured in one face only is its own mean (the missing one is not a zero).
std::array<real, 6> HodnotyPoloh(const Tzaznam& polohaI, const Tzaznam& polohaII);

// A later set of a station whose horizontal circle was turned (or set to a new zero) against
// the first set: the difference of its orientation from the first set's, which is subtracted
// from every direction of the set, face I and II alike.
struct TorientaceSkupiny {
    int poradi = 0;          // station occupation
    std::string cislo_stn;   // station point number
    int skupina = 0;         // the set
    int pres = 0;            // the set it was compared with (the first set, or one tied to it)
    int pocetCilu = 0;       // targets it shares with that set
    real rozdil = 0;         // orientation difference against the first set (rad), in (-pi, pi]
};

// The sets reduced to the orientation of the first set of their station, and those that cannot
// be. A station is reduced only when the orientation of some set differs from the set it is
// compared with by more than the set-difference limit of directions; then every set whose
// difference from the first set exceeds the limit is reduced. Sets measured without turning the
// circle are never touched.
struct TorientaceSkupin {
    std::vector<TorientaceSkupiny> redukovane;  // sorted by station and set
    // Sets of a reduced station that share no target with the first set or any set tied to it
    // (`pres` and `pocetCilu` 0): their orientation is unknown.
    std::vector<TorientaceSkupiny> bezSpojeni;

    // The difference to subtract from the directions of the set (0 when it is not reduced).
    real Rozdil(int poradi, int skupina) const;
    bool JePrazdna() const { return redukovane.empty() && bezSpojeni.empty(); }
};

class Tmereni {
public:
    std::vector<Tzaznam> zaznam;
    std::array<int, 15> kontrola{};

    Tmereni() = default;
    explicit Tmereni(int pocet) { Velikost(pocet); }

    int Pocet() const { return static_cast<int>(zaznam.size()); }

    // --- construction and bulk operations ---
    void Velikost(int pocet);
    void Clear();
    void Kopiruj(const Tmereni& mereni);
    void PridejZaznam(const Tzaznam& zaznam_novy);
    void PridejPrazdnyZaznam();
    void VlozitZaznamNaPoradi(const Tzaznam& z, int poradi);  // throws std::out_of_range
    void SmazZaznamDlePoradi(int poradi);
    void VyprazdniZaznamDlePoradi(int poradi);
    void SmazPrazdneZaznamy();
    void SmazPrazdneZaznamyNeradPoradi();
    bool SmazPrazdneZaznamyNaKonci();
    void SmazNezarazeneZaznamy();
    bool SmazZaznamyBezDelky();
    void PridejMereni2(const Tmereni& mereni);
    void PridejMereni3(const Tmereni& noveMereni, int identifikator);
    // The same, taking the records over instead of copying them; noveMereni is left empty.
    void PridejMereni3(Tmereni&& noveMereni, int identifikator);
    void SmazSoubor(Tinfo& info, int identifikator);
    void SeradPoradi();
    int SkupinaDlePoradi();
    void PosunZaznam(int& poradi, bool smer);
    void PosunZaznamStanovisko(int& poradi, bool smer);
    void Sort(int velicina);
    void ExportujMereniDleStanoviska(Tmereni& mereniStanovisko, int poradi) const;
    void KopirovatSmerodatneOdchylky(const Tmereni& vstup);
    void VyprazdnitSmerodatneOdchylky();
    void JeZkontrolovanoNastavit(bool prepinac);
    int PoradiBoduPriradit(std::vector<std::string>& strList);

    // --- queries ---
    int NejvetsiPoradi() const;
    int NejvetsiSkupina() const;
    int PosledniPoradi() const;
    int PocetPlnychZaznamu() const;
    int PocetPraznychZaznamu() const;
    int PocetZaznamuSDelkou() const;
    int PocetZaznamuBezDelky() const;
    int PocetOdlehlyhHodnot() const;
    int PocetZaznamuSPolohou(bool poloha) const;
    int PocetRazazenychZaznamuDoSkupin() const;
    bool ExistujeRazazenyZaznamDoSkupiny() const;
    bool ExistujeNezarazenyZaznamDoSkupiny() const;
    bool ExistujePlnyZaznam() const;
    bool ObsahujePrazneZaznamy() const;
    bool ObsahujeZaznamyBezDelky() const;
    bool JeMerenaDelka() const;
    bool JeMerenaDelkaNaStanovisku(int poradi, Tzaznam& z, int& index) const;
    int PoradiPrvnihoZaznamuSCisemSouboru(int cisloSouboru) const;
    int PocetStanovisekSNeodehlymiHodnotami() const;
    int IndexyZaznamuDleStanoviska(int& pocatek, int& konec, int poradi, int pocatekProhledavani) const;
    int IndexyZaznamuDleSkupiny(int& pocatek, int& konec, int poradiStanoviska, int poradiSkupiny,
                                int pocatekProhledavani) const;
    void IndexyZaznamuVsechStanovisek(Tmereni& indexy) const;
    void IndexyZaznamuVsechStanovisekVector(std::vector<int>& indexy) const;

    // --- stations, sets and telescope faces ---
    void IdenfikujSkupiny();
    void IdentifikaceSkupinNaStanovisku(int pocatek, int konec);
    void IdentifikaceSkupinNaStanoviskuPrniDruhaZaSebou(int pocatek, int konec);
    void UsporadejSkupinyDlePolohy(int& pocetSerazenychMereni, int& pocetSerazenychSkupin);
    void UsporadejSkupinyDlePrniDruhaZaSebou(int& pocetSerazenychMereni, int& pocetSerazenychSkupin);
    void PoradiPrvniDruhaPoloha();
    int PocetSkupinNaStanovisku(int pocatek, int konec) const;

    // --- set reduction ---
    // Writes the face values of every pointing pair of every set into both records of the pair.
    void SpocitatHodnotyPoloh();
    // With `orientace` the face means (typ 2) of the reduced sets are brought to the
    // orientation of the first set of their station; the face differences need no reduction.
    void ZpracujSkupinyPoloha(Tmereni& mereni1poloha, int typ, const TorientaceSkupin* orientace = nullptr);
    // The same records without writing the face values into this list (no copy of it needed).
    void ZpracujSkupinyPolohaBezZapisu(Tmereni& mereni1poloha, int typ,
                                       const TorientaceSkupin* orientace = nullptr) const;
    // The orientation differences of the sets of every station against its first set, from the
    // face means of the pointing pairs; `mezSmer` is the set-difference limit of directions.
    TorientaceSkupin OrientaceSkupin(real mezSmer) const;
    // The same for the station run pocatek..konec, appended to `orientace`.
    void OrientaceSkupinNaStanovisku(int pocatek, int konec, real mezSmer, TorientaceSkupin& orientace) const;
    void PrumerSkupinNaStanovisku(int pocatek, int konec);
    void PrumerSkupin();
    void ZrcadlitPoloha(int& pocetPridanychZaznamu, const Tnastaveni& nastaveni);

    // --- internal observation lines (project file, intermediate form of the export) ---
    void UlozDoStringList(std::vector<std::string>& strList) const;

    // --- files (the user picks the names through the shell) ---
    // Reads the chosen files in order with the reader of `typ` and appends their records after
    // the existing stations. Every file is registered in info (raw-observation group) whether
    // it was read or not: nacteni tells whether it brought a full record, hlaseni holds the
    // record count or the number of its first bad non-blank line (0 when it could not be
    // opened). Returns the number of files registered.
    int NacteniSouboru(const std::vector<std::string>& cesty, int typ, Tinfo& info, const Tnastaveni& nastaveni);
    // Writes the list in the external format `typ` (trailing empty records are removed first).
    // On failure nothing is written, the previous file stays and `chyba` tells why.
    bool UlozeniSouboru(const std::string& cesta, int typ, const Tnastaveni& nastaveni, std::string& chyba);
    // Exports the list (mark-to-mark values) in the layout `typ`, as UlozeniSouboru.
    bool ExportSouboru(const std::string& cesta, int typ, const Tnastaveni& nastaveni, std::string& chyba) const;
};
