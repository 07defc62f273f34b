/*
 * Turns numbered messages and confirmations into a title and text in the current language, and
 * holds the error state that commands share. SlozitOznameni and SlozitPotvrzeni pick strings from
 * the language's message and heading tables, join parts with a single space, and prefix warnings
 * with the warning heading. The Text... helpers splice counts into fixed sentences. Tchyby keeps
 * the number that Oznameni sets. PrevzitOznameni either swallows it once after Nehlasit, or
 * composes it and clears the number.
 */
#include "foundation/Chyby.h"

namespace {

// Joins two message parts into one text with a single space between them.
std::string Spojit(const std::string& a, const std::string& b) { return a + " " + b; }
// Builds a warning title: the language's warning heading, then " - ", then the particular title.
std::string Varovani(const Tjazyk& j, const std::string& co) { return j.nadpis.varovani + " - " + co; }

}  // namespace

// Each number maps to a fixed pair of the language's strings, and most texts are two parts joined
// by Spojit. Number 27 has no case of its own, so it falls to the default together with every
// number outside 0-28.
TtextHlaseni SlozitOznameni(int cislo, const Tjazyk& jazyk)
{
    const Thlaseni& h = jazyk.hlaseni;
    const Tnadpis& n = jazyk.nadpis;
    switch (cislo) {
    case 0: return {n.chyba, h.chybaPriZpracovani};
    case 1: return {h.chybaFixnichBodu, Spojit(h.nejmeneDvaBodyVlozeny, h.seznamBezDuplicit)};
    case 2: return {h.chybaFixnichBodu, h.nevhodnaKonfiguraceBodu};
    // This is the only message whose title gets the warning prefix.
    case 3: return {Varovani(jazyk, h.chybaFixnichBodu), Spojit(h.prekrocenMezniRozdil, h.mereniObsahujeHrube)};
    case 4: return {h.chybaVyrovnani, h.maloNadbytecnych};
    case 5: return {h.chybaRobustnihoVyrovnani, Spojit(h.chybaVResenNormalRovnic, h.mereniObsahujeHrube)};
    case 6: return {h.chybaDetekceOdlehlych, Spojit(h.apriorPresnostNeodpovida, h.mereniObsahujeHrube)};
    case 7: return {h.chybaVyrovnani, Spojit(h.chybaVResenNormalRovnic, h.mereniObsahujeHrube)};
    case 8: return {h.chybaVyrovnani, Spojit(h.chybaVyhodnoceniMereni, h.mereniObsahujeHrube)};
    case 9: return {h.chybaIdentickychBodu, Spojit(h.nejmeneDvaIdentikeBodyVlozeny, h.seznamIdentickychBezDuplicit)};
    case 10: return {h.chybaIdentickychBodu, h.identickeMusiOdpovidatSiti};
    case 11: return {h.chybaIdentickychBodu, h.identickeMusiMitDozdilneXY};
    case 12: return {h.chybaRobustnihoVyrovnani, Spojit(h.chybaVResenNormalRovnic, h.identickeObsahujiHrube)};
    case 13: return {h.chybaDetekceOdlehlych, Spojit(h.apriorPresnostIdentickcyhNeodpovida, h.identickeObsahujiHrube)};
    case 14: return {h.chybaVyrovnani, Spojit(h.chybaVResenNormalRovnic, h.identickeObsahujiHrube)};
    case 15: return {h.chybaVyrovnani, Spojit(h.chybaVyhodnoceniTransformace, h.identickeObsahujiHrube)};
    case 16: return {h.chybaTransformace, h.chybaPriTransform};
    case 17: return {h.chybaMeritkovychKoeficientu, h.meritkoObsahujeChyby};
    case 18: return {h.chybaDoplnkovehoMereni, h.doplnekDelkaObsahujeChyby};
    case 19: return {h.chybaDoplnkovehoMereni, h.doplnekSmernikObsahujeChyby};
    case 20: return {h.chybaDoplnkovehoMereni, h.doplnekPrevyseniObsahujeChyby};
    case 21: return {h.chybaDoplnkovehoMereni, h.doplnekProvazeniObsahujeChyby};
    case 22: return {h.chybaDoplnkovehoMereni, Spojit(h.prekrocenMezniRozdilDoplnekDelka, h.mereniObsahujeHrube)};
    case 23: return {h.chybaDoplnkovehoMereni, Spojit(h.prekrocenMezniRozdilDoplnekSmernik, h.mereniObsahujeHrube)};
    case 24: return {h.chybaDoplnkovehoMereni, Spojit(h.prekrocenMezniRozdilDoplnekPrevyseni, h.mereniObsahujeHrube)};
    case 25: return {h.chybaDoplnkovehoMereni, Spojit(h.prekrocenMezniRozdilDoplnekProvazeni, h.mereniObsahujeHrube)};
    case 26: return {h.chybaProtokol, h.chybaZpracovaniProtokolu};
    case 28: return {n.chyba, h.chybaPriUkladani};
    default: return {n.chyba, n.chyba};
    }
}

TtextHlaseni SlozitPotvrzeni(int cislo, const Tjazyk& jazyk)
{
    const Thlaseni& h = jazyk.hlaseni;
    // Both question texts share the non-convergence lead and the closing question and differ only
    // in the middle part. Confirmations 1-2 take the first text and 3-4 the second.
    const std::string sit = h.nekonvergujiciProces + " " + h.mereniObsahujeHrube + " " + h.opravduPokracovat;
    const std::string identicke =
        h.nekonvergujiciProces + " " + h.identickeObsahujiHrube + " " + h.opravduPokracovat;
    switch (cislo) {
    case 1: return {Varovani(jazyk, h.chybaRobustnihoVyrovnani), sit};
    case 2: return {Varovani(jazyk, h.chybaVyrovnani), sit};
    case 3: return {Varovani(jazyk, h.chybaRobustnihoVyrovnani), identicke};
    case 4: return {Varovani(jazyk, h.chybaVyrovnani), identicke};
    default: return {jazyk.nadpis.varovani, h.chcetePokracovat};
    }
}

std::string TextPridaneSoubory(const Tjazyk& jazyk, int nactene, int pridane,
                               const std::string& popisPoctu, int pocet)
{
    // With nactene 1, pridane 2 and pocet 37, the text is pridaneSoubory + "1/2 (" + popisPoctu +
    // "37)".
    return jazyk.hlaseni.pridaneSoubory + std::to_string(nactene) + "/" + std::to_string(pridane) +
           " (" + popisPoctu + std::to_string(pocet) + ")";
}

std::string TextOtazkySPoctem(const std::string& otazka, int pocet)
{
    // Only the count and the closing bracket are added, so the opening bracket must already be in
    // otazka.
    return otazka + std::to_string(pocet) + ")";
}

std::string TextNalezeneSkupiny(const Tjazyk& jazyk, int mereni, int skupiny)
{
    return jazyk.hlaseni.pocetNalezenychZaznamu + std::to_string(mereni) + " (" +
           jazyk.hlaseni.pocetNalezenychSkupin + std::to_string(skupiny) + ")";
}

std::string TextOtevrenyProjekt(const Tjazyk& jazyk, int mereni, int body, int meritka)
{
    // The counts go on a second line after CR LF.
    return jazyk.hlaseni.uspesneOtevrenProjekt + "\r\n(" + jazyk.popis.mereni + ": " +
           std::to_string(mereni) + ", " + jazyk.popis.body + ": " + std::to_string(body) + ", " +
           jazyk.popis.meritkoveKoeficienty + ": " + std::to_string(meritka) + ")";
}

// The language argument is not used. Once the totals are back at 0, the commands gated by them can
// run again.
void Tchyby::Default(const Tjazyk&)
{
    suroveMereniPocetChyb.Vyprazdnit();
    VyprazdnitBod(souradniceTransformaceVstupPocetChyb);
    VyprazdnitBod(souradniceFixniPocetChyb);
    VyprazdnitBod(souradniceMeritkoPocetChyb);
    suroveMereniCekovyPocetChyb = 0;
    souradniceTransformaceVstupCekovyPocetChyb = 0;
    souradniceFixniCekovyPocetChyb = 0;
    souradniceMeritkoCekovyPocetChyb = 0;
    doplnekSmernikCekovyPocetChyb = 0;
    doplnekDelkaCekovyPocetChyb = 0;
    doplnekPrevyseniCekovyPocetChyb = 0;
    doplnekProvazeniCekovyPocetChyb = 0;
}

bool Tchyby::PrevzitOznameni(const Tjazyk& jazyk, TtextHlaseni& zprava)
{
    // A suppressed message is consumed only once. The flag is cleared so that the next abort is
    // shown again, while cisloOznameni keeps its number.
    if (vypnoutHlaseni) {
        vypnoutHlaseni = false;
        return false;
    }
    zprava = SlozitOznameni(cisloOznameni, jazyk);
    // Resetting to 0 marks the message as shown.
    cisloOznameni = 0;
    return true;
}
