/*
 * Builds drawing data from a synthetic network. Each point keeps its coordinates and fixed flag,
 * and free points get a random error ellipse. Each station-target pair becomes one record whose
 * counts of directions, zeniths and distances grow with each observation.
 */
#include "support/SyntetickaKresba.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include "support/SyntetickaSit.h"

TgrafikaData SyntetickaKresba(int pocetBodu, std::uint64_t semeno)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = pocetBodu;
    p.pocetFixnich = std::max(1, pocetBodu / 10);
    p.nahodne = true;
    p.semeno = semeno;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);

    TgrafikaData d;
    std::map<std::string, int> index;
    std::mt19937_64 gen(semeno);
    // Semi-axis a is drawn from 0.001 to 0.006, b is 0.4 of a, and the bearing lies in [0, π).
    std::uniform_real_distribution<double> mm(0.001, 0.006), uhel(0, 3.14159265358979);
    for (const TsyntetickyBod& b : sit.body) {
        TgrafikaBod g;
        g.cislo = b.cislo;
        g.X = b.X;
        g.Y = b.Y;
        g.JeFixni = b.jeFixni;
        if (!g.JeFixni) {
            g.a_delka = mm(gen);
            g.b_delka = g.a_delka * 0.4;
            g.a_smernik = uhel(gen);
        }
        index[b.cislo] = static_cast<int>(d.body.size());
        d.body.push_back(g);
    }
    std::map<std::pair<int, int>, TgrafikaZaznam> dvojice;
    for (const TsyntetickeStanovisko& s : sit.stanoviska)
        for (const TsyntetickyCil& c : s.cile) {
            int i = index[s.cislo], k = index[c.cislo];
            // Ordering the index pair merges A→B and B→A into one record. A line seen from both
            // ends therefore counts 4 directions, 4 zeniths and 2 distances.
            if (i > k) std::swap(i, k);
            TgrafikaZaznam& z = dvojice[{i, k}];
            z.iStn = i;
            z.iCil = k;
            z.JePlny = true;
            z.smer += 2;
            z.zenit += 2;
            z.delkaS += 1;
        }
    int n = 0;
    for (auto& [klic, z] : dvojice) {
        // Every third record, in the map's key order, also gets a supplementary distance.
        if (n++ % 3 == 0) z.delkaH = 1;
        d.mereni.push_back(z);
    }
    d.pocetBodu = static_cast<int32_t>(d.body.size());
    d.pocetMereni = static_cast<int32_t>(d.mereni.size());
    d.odchylkaJednotkovaAprior = 1;
    d.odchylkaJednotkovaAposterior = 0.8L;
    return d;
}
