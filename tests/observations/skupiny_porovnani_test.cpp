// The set identification and the set means walk each station once. These tests compare them on
// many random stations with the plain record-by-record procedure they replace.
#include <gtest/gtest.h>

#include "foundation/Funkce.h"
#include "observations/Mereni.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Record by record: from every unassigned record a, the targets of its face run against the
// targets of the following run of the other face.
std::vector<int> PrimaIdentifikace(const std::vector<Tzaznam>& z)
{
    // konec is the last index, and it is -1 for an empty station; it is signed so that this case
    // stays below zero.
    const int konec = static_cast<int>(z.size()) - 1;
    std::vector<int> skupina(z.size(), 0);
    std::vector<bool> poloha(z.size());
    for (size_t i = 0; i < z.size(); ++i) poloha[i] = z[i].zenit <= PI;
    // With three records or fewer nothing can match, because a set needs two distinct targets in
    // each face, so four records at least.
    if (konec <= 2) return skupina;
    int pocet = 0;
    for (int a = 0; a <= konec; ++a) {
        // Records already given to a set are skipped. A failed start moves on by one record only,
        // so a later tail of the same run can still start a set, as in X A B then B A.
        if (skupina[a] != 0) continue;
        std::vector<std::string> prvni{z[a].cislo_cil}, druhy;
        // i first walks the rest of a's face run into prvni, then the following run of the other
        // face into druhy. Each loop stops at a face change or at the end.
        int i = a + 1;
        while (i <= konec && poloha[i] == poloha[a]) prvni.push_back(z[i++].cislo_cil);
        while (i <= konec && poloha[i] != poloha[a]) druhy.push_back(z[i++].cislo_cil);
        const size_t m = prvni.size();
        // The first run needs two or more targets, and the second run needs at least as many. Its
        // first m targets must be the first run reversed. Example: A B C then C B A D gives m = 3
        // and compares druhy[2] = A with A, druhy[1] = B with B and druhy[0] = C with C.
        bool je = druhy.size() >= m && m >= 2;
        for (size_t k = 0; je && k < m; ++k) je = prvni[k] == druhy[m - 1 - k];
        // A repeated target in the first run spoils the set, so A A then A A stays unassigned.
        for (size_t k = 0; je && k < m; ++k)
            for (size_t l = k + 1; je && l < m; ++l) je = prvni[k] != prvni[l];
        if (je) {
            ++pocet;
            // The set covers exactly 2m records from a. Records of druhy beyond m, such as D
            // above, stay free for later starts.
            for (size_t k = 0; k < 2 * m; ++k) skupina[a + k] = pocet;
        }
    }
    return skupina;
}

Tzaznam Nahodny(std::mt19937& g, int cilu)
{
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "S";
    z.cislo_cil = std::string(1, static_cast<char>('A' + std::uniform_int_distribution<int>(0, cilu - 1)(g)));
    z.zenit = std::uniform_int_distribution<int>(0, 1)(g) ? 1.5L : 4.7L;
    z.smer = std::uniform_real_distribution<double>(0, 6.28)(g);
    z.delka = std::uniform_int_distribution<int>(0, 2)(g) ? 100 + std::uniform_int_distribution<int>(0, 9)(g) : 0;
    return z;
}

}  // namespace

TEST(SkupinyPorovnani, ClassicIdentificationAgreesWithTheRecordByRecordProcedure)
{
    // Fixed seed, so a failing case number can be reproduced.
    std::mt19937 g(12345);
    int sSadami = 0;
    for (int pokus = 0; pokus < 4000; ++pokus) {
        // Stations of 0 to 14 records with 1 to 4 targets include empty, too short and highly
        // repetitive ones.
        const int n = std::uniform_int_distribution<int>(0, 14)(g);
        const int cilu = std::uniform_int_distribution<int>(1, 4)(g);
        Tmereni m;
        // half of the stations start from real sets and are then disturbed a little
        if (pokus % 2 == 0) {
            for (int i = 0; i < n; ++i) m.PridejZaznam(Nahodny(g, cilu));
        } else {
            // Two proper sets of k targets each: A B and so on in face I, then the same targets
            // reversed in face II, 4k records in all.
            const int k = std::uniform_int_distribution<int>(2, 4)(g);
            for (int s = 0; s < 2; ++s) {
                for (int i = 0; i < k; ++i) {
                    Tzaznam z = Nahodny(g, 6);
                    z.cislo_cil = std::string(1, static_cast<char>('A' + i));
                    z.zenit = 1.5L;
                    m.PridejZaznam(z);
                }
                for (int i = k - 1; i >= 0; --i) {
                    Tzaznam z = Nahodny(g, 6);
                    z.cislo_cil = std::string(1, static_cast<char>('A' + i));
                    z.zenit = 4.7L;
                    m.PridejZaznam(z);
                }
            }
            // Up to three random records then overwrite any position, which can break a set or
            // create a shifted one. With at least eight records the index range is never empty.
            const int zmen = std::uniform_int_distribution<int>(0, 3)(g);
            for (int c = 0; c < zmen; ++c) {
                const int i = std::uniform_int_distribution<int>(0, m.Pocet() - 1)(g);
                m.zaznam[i] = Nahodny(g, 6);
            }
        }
        // The reference runs on the same records before IdenfikujSkupiny, so both see identical
        // input.
        const std::vector<int> ocekavano = PrimaIdentifikace(m.zaznam);
        m.IdenfikujSkupiny();
        std::vector<int> skupiny;
        for (const auto& z : m.zaznam) skupiny.push_back(z.skupina);
        ASSERT_EQ(skupiny, ocekavano) << "case " << pokus;
        if (m.NejvetsiSkupina() > 0) ++sSadami;
    }
    EXPECT_GT(sSadami, 1000);  // the comparison saw plenty of sets
}

TEST(SkupinyPorovnani, SetMeansAgreeWithPairwiseMerging)
{
    std::mt19937 g(777);
    for (int pokus = 0; pokus < 2000; ++pokus) {
        const int n = std::uniform_int_distribution<int>(1, 12)(g);
        Tmereni m;
        for (int i = 0; i < n; ++i) {
            Tzaznam z = Nahodny(g, 4);
            // Three records per set in input order: sets 1, 1, 1, 2, 2, 2 and so on.
            z.skupina = 1 + i / 3;
            m.PridejZaznam(z);
        }
        // record by record: every later record of the same target merges into the first one
        std::vector<Tzaznam> r = m.zaznam;
        // posledni holds the set number last kept, and a surviving record whose set differs gets
        // the next number, so sets are renumbered without gaps. Example: if every record of set 2
        // merged into earlier ones, the next survivor from set 3 becomes set 2.
        int posledni = 1;
        for (int a = 0; a < n; ++a) {
            // Records already merged into an earlier one carry poradi 0; they are skipped here and
            // dropped later.
            if (r[a].poradi == 0) continue;
            if (r[a].skupina != posledni) r[a].skupina = posledni + 1;
            posledni = r[a].skupina;
            const real ref = r[a].smer;
            // The sums start with the first record itself, so each count starts at 1.
            real smer = r[a].smer, zenit = r[a].zenit, delka = r[a].delka, nd = 1, ns = 1, nz = 1;
            // Merging reaches every later record with the same target anywhere in the station,
            // across set boundaries.
            for (int i = a + 1; i < n; ++i) {
                if (r[i].poradi == 0 || r[i].cislo_cil != r[a].cislo_cil) continue;
                real s = r[i].smer;
                // Each later direction is adjusted against the first record's direction by
                // PriblizitSmer before it is summed.
                PriblizitSmer(s, ref);
                smer += s;
                ns += 1;
                zenit += r[i].zenit;
                nz += 1;
                if (r[i].delka != 0) {
                    // A distance of 0 means none, so the first nonzero distance replaces a zero
                    // start and restarts the count. Example: 0, 102, 104 gives 206 / 2 = 103 with
                    // weight 2, and all zeros give 0 with weight 1.
                    if (delka != 0) {
                        delka += r[i].delka;
                        nd += 1;
                    } else {
                        delka = r[i].delka;
                        nd = 1;
                    }
                }
                r[i].poradi = 0;
            }
            r[a].smer = NormalizovatUhel(smer / ns);
            r[a].zenit = zenit / nz;
            r[a].delka = delka / nd;
            r[a].vaha_smer = ns;
            r[a].vaha_delka = nd;
        }
        // Merged records go, and the survivors keep their order.
        std::erase_if(r, [](const Tzaznam& z) { return z.poradi == 0; });

        m.PrumerSkupin();
        ASSERT_EQ(m.Pocet(), static_cast<int>(r.size())) << "case " << pokus;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(m.zaznam[i].cislo_cil, r[i].cislo_cil);
            EXPECT_EQ(m.zaznam[i].skupina, r[i].skupina);
            // Exact equality: PrumerSkupin must produce these very values, not just close ones.
            EXPECT_EQ(m.zaznam[i].smer, r[i].smer);
            EXPECT_EQ(m.zaznam[i].zenit, r[i].zenit);
            EXPECT_EQ(m.zaznam[i].delka, r[i].delka);
            EXPECT_EQ(m.zaznam[i].vaha_smer, r[i].vaha_smer);
            EXPECT_EQ(m.zaznam[i].vaha_delka, r[i].vaha_delka);
        }
    }
}
