/*
 * Checks how numbered error messages, confirmations and count texts are composed, and how Tchyby
 * handles a pending message. SlozitOznameni and SlozitPotvrzeni turn a number and a Tjazyk into a
 * TtextHlaseni title (nadpis) and body (text). Tchyby records a number with Oznameni and hands it
 * out through PrevzitOznameni, and Nehlasit suppresses one hand-out. Tchyby::Default resets the
 * error summaries and totals. The Text… helpers put counts into language strings. Every language
 * comes from the Jazyk helper, and expected texts are whole literal strings.
 */
#include <gtest/gtest.h>

#include "foundation/Chyby.h"

namespace {

// Sets only typJazyk on a default-constructed TvolbaJazyka and lets Tjazyk::Default fill the texts
// from it, so this one value is all that picks the Czech or the English texts.
Tjazyk Jazyk(std::uint8_t typJazyk)
{
    TvolbaJazyka volba;
    volba.typJazyk = typJazyk;
    Tjazyk j;
    j.Default(volba);
    return j;
}

// One expected row: the number passed in and the exact title and body that must come back for it.
struct Ocekavani {
    int cislo;
    const char* nadpis;
    const char* text;
};

}  // namespace

// Expected texts written out in full, so that a wrong field or separator in the composition
// shows up.
TEST(Chyby, NumberedMessagesInCzech)
{
    const Tjazyk cz = Jazyk(jazykCesky);
    // Rows are out of order and skip the numbers the English table covers; together the two tables
    // cover every number from 0 to 29. Numbers 27 and 29, and -1, fall back to the bare title
    // repeated as the text, so the gap at 27 and both ends of the range are pinned.
    const Ocekavani tabulka[] = {
        {0, "Chyba", "Během zpracování došlo k chybě! Prosím, zkontrolujte zpracovávaná data."},
        {1, "Chyba fixních bodů",
         "Musí být vloženy minimálně dva body sítě! Seznam vložených bodů sítě nesmí obsahovat žádné duplicity!"},
        {2, "Chyba fixních bodů", "Nevhodná konfigurace vložených bodů sítě."},
        {3, "Upozornění - Chyba fixních bodů",
         "Byl překročen mezní rozdíl šikmých délek mezi body sítě. Měření pravděpodobně obsahují hrubé chyby."},
        {4, "Chyba procesu vyrovnání", "Nedostatečný počet nadbytečných měření."},
        {6, "Chyba detekce odlehlých hodnot",
         "Apriorní přesnost měření neodpovídá skutečnosti. Měření pravděpodobně obsahují hrubé chyby."},
        {9, "Chyba identických bodů",
         "Musí být vloženy minimálně dva identické body! Seznam vložených identických bodů nesmí obsahovat "
         "žádné duplicity!"},
        {13, "Chyba detekce odlehlých hodnot",
         "Apriorní přesnost identických bodů neodpovídá skutečnosti. Vložené identické body pravděpodobně "
         "obsahují hrubé chyby."},
        {16, "Chyba transformace", "Během procesu transformace souřadnic došlo k chybě!"},
        {17, "Chyba měřítkového koeficientu", "Seznam měřítkových koeficientů pro redukci délek obsahuje chyby."},
        {21, "Chyba doplňkového měření", "Seznam doplňkových měření (Svislé provažování) obsahuje chyby."},
        {24, "Chyba doplňkového měření",
         "Byl překročen mezní rozdíl doplňkového měření (Převýšení) mezi body sítě. Měření pravděpodobně "
         "obsahují hrubé chyby."},
        {26, "Chyba protokolu", "Během zpracování protokolu došlo k chybě!"},
        {28, "Chyba", "Při ukládání souboru došlo k chybě!"},
        {27, "Chyba", "Chyba"},
        {29, "Chyba", "Chyba"},
        {-1, "Chyba", "Chyba"},
    };
    for (const auto& o : tabulka) {
        // Each row is composed separately from the same language object. Streaming o.cislo into
        // each expectation names the failing number in the output.
        const TtextHlaseni z = SlozitOznameni(o.cislo, cz);
        EXPECT_EQ(z.nadpis, o.nadpis) << o.cislo;
        EXPECT_EQ(z.text, o.text) << o.cislo;
    }
}

TEST(Chyby, NumberedMessagesInEnglish)
{
    const Tjazyk en = Jazyk(jazykAnglicky);
    // Covers the numbers the Czech table skips, plus 0, 1, 3 and 28 as shared anchors. Number 100
    // shows that a number far past the known range also falls back to the title repeated as the
    // text.
    const Ocekavani tabulka[] = {
        {0, "Error", "An error occurred during the processing! Please check the processed data."},
        {1, "Fixed points error",
         "At least two network points must be inserted! The list of inserted network points must not contain "
         "any duplicates!"},
        {3, "Warning - Fixed points error",
         "The maximal difference of slope distances between the network points has been exceeded. The "
         "measurements may contain gross errors."},
        {5, "Robust adjustment error", "Error in solving the normal equations. The measurements may contain gross errors."},
        {7, "Adjustment process error", "Error in solving the normal equations. The measurements may contain gross errors."},
        {8, "Adjustment process error",
         "Network accuracy evaluation error. The measurements may contain gross errors."},
        {10, "Identical points error", "At least two inserted identical points must correspond to the networks points."},
        {11, "Identical points error",
         "At least two inserted identical points must have different coordinates X and Y."},
        {12, "Robust adjustment error",
         "Error in solving the normal equations. The inserted identical points may contain gross errors."},
        {14, "Adjustment process error",
         "Error in solving the normal equations. The inserted identical points may contain gross errors."},
        {15, "Adjustment process error",
         "Transformation accuracy evaluation error. The inserted identical points may contain gross errors."},
        {18, "Supplementary measurement error",
         "The list of supplementary measurements (Slope distance) contains errors."},
        {19, "Supplementary measurement error", "The list of supplementary measurements (Bearing) contains errors."},
        {20, "Supplementary measurement error",
         "The list of supplementary measurements (Height difference) contains errors."},
        {22, "Supplementary measurement error",
         "The maximal difference of supplementary measurement (Slope distance) between the network points has "
         "been exceeded. The measurements may contain gross errors."},
        {23, "Supplementary measurement error",
         "The maximal difference of supplementary measurement (Bearing) between the network points has been "
         "exceeded. The measurements may contain gross errors."},
        {25, "Supplementary measurement error",
         "The maximal difference of supplementary measurement (Vertical plumbing) between the network points "
         "has been exceeded. The measurements may contain gross errors."},
        {28, "Error", "An error occurred during the save process!"},
        {100, "Error", "Error"},
    };
    for (const auto& o : tabulka) {
        const TtextHlaseni z = SlozitOznameni(o.cislo, en);
        EXPECT_EQ(z.nadpis, o.nadpis) << o.cislo;
        EXPECT_EQ(z.text, o.text) << o.cislo;
    }
}

TEST(Chyby, EveryKnownMessageHasItsOwnTextInBothLanguages)
{
    const Tjazyk cz = Jazyk(jazykCesky);
    const Tjazyk en = Jazyk(jazykAnglicky);
    // Walks every number below pocetCiselOznameni in both languages. A number added without texts,
    // or with one language's text equal to the other's, fails here even if the literal tables
    // above were not extended.
    for (int n = 0; n < pocetCiselOznameni; ++n) {
        const TtextHlaseni c = SlozitOznameni(n, cz);
        const TtextHlaseni e = SlozitOznameni(n, en);
        EXPECT_FALSE(c.nadpis.empty() || c.text.empty()) << n;
        EXPECT_NE(c.text, e.text) << n;
        EXPECT_NE(c.nadpis, e.nadpis) << n;
        // Number 27 is exempt because, as the Czech table shows, it gives the fallback pair
        // Chyba/Chyba even though it lies inside the known range.
        if (n != 27) EXPECT_NE(c.text, c.nadpis) << n;  // only unknown numbers repeat the title
    }
}

TEST(Chyby, NumberedConfirmations)
{
    const Tjazyk cz = Jazyk(jazykCesky);
    const Tjazyk en = Jazyk(jazykAnglicky);
    // The two shared bodies are std::string objects declared before the table that stores their
    // c_str() pointers. They therefore outlive it, and the pointers stay valid for the whole loop.
    const std::string sitEn = "Non-convergence error in iterative adjusment. The measurements may contain gross "
                              "errors. Do you want to continue?";
    const std::string identEn = "Non-convergence error in iterative adjusment. The inserted identical points may "
                                "contain gross errors. Do you want to continue?";
    // Numbers 0 and 5 give the same general prompt. Numbers 1 to 4 pair a robust or plain
    // adjustment title with a network or identical-points body, and every English title here
    // carries the Warning prefix.
    const Ocekavani anglicky[] = {
        {0, "Warning", "An error occurred during the processing! Do you really want to continue?"},
        {1, "Warning - Robust adjustment error", sitEn.c_str()},
        {2, "Warning - Adjustment process error", sitEn.c_str()},
        {3, "Warning - Robust adjustment error", identEn.c_str()},
        {4, "Warning - Adjustment process error", identEn.c_str()},
        {5, "Warning", "An error occurred during the processing! Do you really want to continue?"},
    };
    for (const auto& o : anglicky) {
        const TtextHlaseni z = SlozitPotvrzeni(o.cislo, en);
        EXPECT_EQ(z.nadpis, o.nadpis) << o.cislo;
        EXPECT_EQ(z.text, o.text) << o.cislo;
    }
    // Czech is checked only at 1, 4 and 0. That is enough to show the same title/body pairing, the
    // Czech prefix and the closing question.
    const TtextHlaseni z1 = SlozitPotvrzeni(1, cz);
    EXPECT_EQ(z1.nadpis, "Upozornění - Chyba robustního vyrovnání sítě");
    EXPECT_EQ(z1.text, "Chyba nekonvergence iteračního vyrovnání. Měření pravděpodobně obsahují hrubé chyby. "
                       "Opravdu chcete pokračovat?");
    const TtextHlaseni z4 = SlozitPotvrzeni(4, cz);
    EXPECT_EQ(z4.nadpis, "Upozornění - Chyba procesu vyrovnání");
    EXPECT_EQ(z4.text, "Chyba nekonvergence iteračního vyrovnání. Vložené identické body pravděpodobně obsahují "
                       "hrubé chyby. Opravdu chcete pokračovat?");
    EXPECT_EQ(SlozitPotvrzeni(0, cz).text, "Během zpracování došlo k chybě! Opravdu chcete pokračovat?");
}

TEST(Chyby, PendingMessageIsShownOnceAndSuppressionSwallowsOnlyTheNext)
{
    const Tjazyk en = Jazyk(jazykAnglicky);
    Tchyby chyby;
    TtextHlaseni z;

    // Oznameni only records the number. The texts are composed by PrevzitOznameni, which returns
    // true, fills z and, as the check below shows, resets cisloOznameni to 0.
    chyby.Oznameni(4);
    // ASSERT stops the test if nothing was delivered, because the title check would then read a z
    // that was never filled.
    ASSERT_TRUE(chyby.PrevzitOznameni(en, z));
    EXPECT_EQ(z.nadpis, "Adjustment process error");
    EXPECT_EQ(chyby.cisloOznameni, 0);

    chyby.Oznameni(16);
    // Nehlasit after Oznameni makes the next PrevzitOznameni return false and clear
    // vypnoutHlaseni. z was emptied first, so its empty title proves nothing was written into it.
    chyby.Nehlasit();
    z = {};
    EXPECT_FALSE(chyby.PrevzitOznameni(en, z));
    EXPECT_FALSE(chyby.vypnoutHlaseni);
    EXPECT_TRUE(z.nadpis.empty());

    // The suppression was spent on the previous call, so this fresh message is delivered normally.
    chyby.Oznameni(17);
    ASSERT_TRUE(chyby.PrevzitOznameni(en, z));
    EXPECT_EQ(z.nadpis, "Scale factor error");

    // Nothing pending: message 0, the general processing error.
    ASSERT_TRUE(chyby.PrevzitOznameni(en, z));
    // PrevzitOznameni reports true even when no Oznameni came before it, and delivers the general
    // message instead of nothing.
    EXPECT_EQ(z.nadpis, "Error");
    EXPECT_EQ(z.text, "An error occurred during the processing! Please check the processed data.");

    // Potvrzeni only sets cisloPotvrzeni here; this test composes no confirmation text.
    chyby.Potvrzeni(3);
    EXPECT_EQ(chyby.cisloPotvrzeni, 3);
}

TEST(Chyby, DefaultClearsTheSummariesAndTotalsOnly)
{
    const Tjazyk cz = Jazyk(jazykCesky);
    Tchyby chyby;
    // Every total and the three point summaries are first set to non-default values. Each zero or
    // empty value seen after Default is therefore Default's own doing.
    chyby.suroveMereniCekovyPocetChyb = 3;
    chyby.souradniceTransformaceVstupCekovyPocetChyb = 1;
    chyby.souradniceFixniCekovyPocetChyb = 2;
    chyby.souradniceMeritkoCekovyPocetChyb = 4;
    chyby.doplnekSmernikCekovyPocetChyb = 5;
    chyby.doplnekDelkaCekovyPocetChyb = 6;
    chyby.doplnekPrevyseniCekovyPocetChyb = 7;
    chyby.doplnekProvazeniCekovyPocetChyb = 8;
    for (Tbod* b : {&chyby.souradniceFixniPocetChyb, &chyby.souradniceTransformaceVstupPocetChyb,
                    &chyby.souradniceMeritkoPocetChyb}) {
        b->JePlny = true;
        b->cislo = "2";
        b->X = 2;
    }
    // The measurement summary is set through its own fields because its type differs: it reports
    // JePlny() as a method, and its smer goes back to -1 rather than 0.
    chyby.suroveMereniPocetChyb.poradi = 1;
    chyby.suroveMereniPocetChyb.cislo_cil = "3";
    chyby.suroveMereniPocetChyb.smer = 3;
    // A pending message and a suppression are set before Default, so the checks at the end can
    // show that Default leaves both alone.
    chyby.Oznameni(5);
    chyby.Nehlasit();

    chyby.Default(cz);

    EXPECT_FALSE(chyby.suroveMereniPocetChyb.JePlny());
    EXPECT_TRUE(chyby.suroveMereniPocetChyb.cislo_cil.empty());
    EXPECT_EQ(chyby.suroveMereniPocetChyb.smer, -1);

    for (int total : {chyby.suroveMereniCekovyPocetChyb, chyby.souradniceTransformaceVstupCekovyPocetChyb,
                      chyby.souradniceFixniCekovyPocetChyb, chyby.souradniceMeritkoCekovyPocetChyb,
                      chyby.doplnekSmernikCekovyPocetChyb, chyby.doplnekDelkaCekovyPocetChyb,
                      chyby.doplnekPrevyseniCekovyPocetChyb, chyby.doplnekProvazeniCekovyPocetChyb})
        EXPECT_EQ(total, 0);
    for (const Tbod* b : {&chyby.souradniceFixniPocetChyb, &chyby.souradniceTransformaceVstupPocetChyb,
                          &chyby.souradniceMeritkoPocetChyb}) {
        EXPECT_FALSE(b->JePlny);
        EXPECT_TRUE(b->cislo.empty());
    }
    // Message state survives Default: the pending 5 and the suppression flag are both still set.
    EXPECT_EQ(chyby.cisloOznameni, 5);
    EXPECT_TRUE(chyby.vypnoutHlaseni);
}

TEST(Chyby, TextsWithInsertedCounts)
{
    const Tjazyk cz = Jazyk(jazykCesky);
    const Tjazyk en = Jazyk(jazykAnglicky);
    // The fourth argument chooses the label that follows the file ratio: pocetBodu gives the point
    // count, poceZaznamu the measurement count. The Czech and English results use the same '/',
    // parentheses and colon layout.
    EXPECT_EQ(TextPridaneSoubory(cz, 1, 2, cz.hlaseni.pocetBodu, 37), "Přidáno souborů: 1/2 (Počet bodů: 37)");
    EXPECT_EQ(TextPridaneSoubory(en, 1, 2, en.hlaseni.pocetBodu, 37), "Added files: 1/2 (Number of points: 37)");
    EXPECT_EQ(TextPridaneSoubory(cz, 3, 3, cz.hlaseni.poceZaznamu, 120), "Přidáno souborů: 3/3 (Počet měřeni: 120)");
    // TextOtazkySPoctem gets only the question and the count, without a language, yet the label in
    // the parentheses matches the question: measurements for the delete-measurements question,
    // selected points for the point question.
    EXPECT_EQ(TextOtazkySPoctem(en.hlaseni.opravduSmazatZaznam, 4),
              "Do you really want to delete the selected measurements? (Number of measurements: 4)");
    EXPECT_EQ(TextOtazkySPoctem(cz.hlaseni.opravduSmazatBod, 2),
              "Opravdu chcete odstranit vybrané body? (Počet vybraných bodů: 2)");
    EXPECT_EQ(TextNalezeneSkupiny(cz, 12, 3), "Počet nalezených měření: 12 (Počet nalezených měřických skupin: 3)");
    EXPECT_EQ(TextNalezeneSkupiny(en, 12, 3), "Found measurements: 12 (Found measurement sets: 3)");
    // The opening confirmation ends its first sentence with CRLF before the parenthesised counts.
    // The counts appear in the order measurements, points, scale factors.
    EXPECT_EQ(TextOtevrenyProjekt(en, 250, 14, 0),
              "The project was successfully opended.\r\n(Measurements: 250, Points: 14, Scale factors: 0)");
    EXPECT_EQ(TextOtevrenyProjekt(cz, 1, 2, 3),
              "Projekt byl úspěšně otevřen.\r\n(Měření: 1, Body: 2, Měřítkové koeficienty: 3)");
}
