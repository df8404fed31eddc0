// Turns NOAA's World Magnetic Model coefficient text (WMM2025.COF) into the
// two files GeographicLib's MagneticModel reads: NAME.wmm (the model's
// description, keyword lines) and NAME.wmm.cof (an 8-byte identifier, then
// for the main field and for its yearly change the degree and order as
// 4-byte integers and the cosine and sine coefficients as 8-byte doubles,
// little-endian, order by order).
//
//   wmm_convert WMM2025.COF OUTPUT_DIRECTORY NAME
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int DEGREE = 12;
constexpr const char* MODEL_ID = "WMM2025A";  // exactly 8 characters

struct Coefficients {
    double epoch = 0;
    std::string title, release;
    // [n][m] for n, m from 0 to DEGREE; the n = 0 term stays 0.
    std::vector<std::vector<double>> g, h, g_rate, h_rate;
};

std::vector<std::vector<double>> square() {
    return std::vector<std::vector<double>>(DEGREE + 1, std::vector<double>(DEGREE + 1, 0.0));
}

bool read_cof(std::istream& in, Coefficients& c) {
    c.g = c.h = c.g_rate = c.h_rate = square();
    std::string line;
    if (!std::getline(in, line)) return false;
    std::istringstream head(line);
    if (!(head >> c.epoch >> c.title >> c.release)) return false;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.rfind("9999", 0) == 0) break;
        std::istringstream row(line);
        int n = 0, m = 0;
        double g = 0, h = 0, gd = 0, hd = 0;
        if (!(row >> n >> m >> g >> h >> gd >> hd)) return false;
        if (n < 1 || n > DEGREE || m < 0 || m > n) return false;
        const auto i = static_cast<std::size_t>(n);
        const auto j = static_cast<std::size_t>(m);
        c.g[i][j] = g;
        c.h[i][j] = h;
        c.g_rate[i][j] = gd;
        c.h_rate[i][j] = hd;
        ++rows;
    }
    return rows == (DEGREE + 1) * (DEGREE + 2) / 2 - 1;
}

void put_int(std::ostream& out, std::int32_t v) {
    static_assert(std::endian::native == std::endian::little);
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

void put_double(std::ostream& out, double v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); }

// Column-major: for each order m, the degrees n from m up; the sine terms
// have no m = 0 column.
void put_model(std::ostream& out, const std::vector<std::vector<double>>& cos_terms,
               const std::vector<std::vector<double>>& sin_terms) {
    put_int(out, DEGREE);
    put_int(out, DEGREE);
    constexpr auto LAST = static_cast<std::size_t>(DEGREE);
    for (std::size_t m = 0; m <= LAST; ++m) {
        for (std::size_t n = m; n <= LAST; ++n) put_double(out, cos_terms[n][m]);
    }
    for (std::size_t m = 1; m <= LAST; ++m) {
        for (std::size_t n = m; n <= LAST; ++n) put_double(out, sin_terms[n][m]);
    }
}

void put_metadata(std::ostream& out, const Coefficients& c, const std::string& name) {
    out << "WMMF-2\n"
        << "Name " << name << "\n"
        << "Description World Magnetic Model " << c.title << "\n"
        << "URL https://www.ncei.noaa.gov/products/world-magnetic-model\n"
        << "Publisher National Oceanic and Atmospheric Administration\n"
        << "ReleaseDate " << c.release << "\n"
        << "ConversionDate converted from WMM2025.COF at build time\n"
        << "DataVersion 1\n"
        << "Radius 6371200\n"
        << "NumModels 1\n"
        << "NumConstants 0\n"
        << "Epoch " << c.epoch << "\n"
        << "DeltaEpoch 5\n"
        << "MinTime " << c.epoch << "\n"
        << "MaxTime " << c.epoch + 5 << "\n"
        << "MinHeight -1000\n"
        << "MaxHeight 850000\n"
        << "Normalization Schmidt\n"
        << "ByteOrder Little\n"
        << "ID " << MODEL_ID << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: wmm_convert COEFFICIENTS.COF OUTPUT_DIRECTORY NAME\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    Coefficients c;
    if (!in || !read_cof(in, c)) {
        std::cerr << "wmm_convert: " << argv[1] << ": not a complete degree-12 coefficient file\n";
        return 1;
    }
    const std::string base = std::string(argv[2]) + "/" + argv[3];
    std::ofstream meta(base + ".wmm");
    put_metadata(meta, c, argv[3]);
    std::ofstream cof(base + ".wmm.cof", std::ios::binary);
    cof.write(MODEL_ID, 8);
    put_model(cof, c.g, c.h);
    put_model(cof, c.g_rate, c.h_rate);
    meta.close();
    cof.close();
    if (!meta || !cof) {
        std::cerr << "wmm_convert: cannot write " << base << ".wmm and " << base << ".wmm.cof\n";
        return 1;
    }
    return 0;
}
