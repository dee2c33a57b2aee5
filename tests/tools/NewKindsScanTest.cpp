// ISSN, ISMN and EAN-13 with an add-on, 1,000 random valid numbers each, drawn by quorvel-encode
// and read back from the pictures by two decoders: ZXing and ZBar, the add-on included.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/Ean.h"
#include "core/Issn.h"
#include "tests/support/Scan.h"
#include "tests/tools/RunEncoder.h"

namespace quorvel {
namespace {

std::string RandomDigits(std::mt19937& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    return digits;
}

// One run of the encoder: a kind with its options, and the numbers as typed with what a scanner
// must read from each.
struct Batch {
    std::string args;
    std::vector<std::string> typed;
    std::vector<std::string> scanned;  // "9770317847001 05"
};

std::vector<Batch> Batches(std::mt19937& random) {
    std::vector<Batch> batches;
    for (int b = 0; b < 10; ++b) {
        const std::string variant = RandomDigits(random, 2);
        const std::string issue = RandomDigits(random, 2);
        Batch issn{"issn --variant " + variant + " --issue " + issue, {}, {}};
        const std::string addOn = RandomDigits(random, b % 2 ? 2 : 5);
        Batch ean13{"ean13 --addon " + addOn, {}, {}};
        Batch ismn{"ismn", {}, {}};
        for (int i = 0; i < 100; ++i) {
            const std::string seven = RandomDigits(random, 7);
            issn.typed.push_back(seven.substr(0, 4) + "-" + seven.substr(4) +
                                 IssnCheckCharacter(seven));
            const std::string data = "977" + seven + variant;
            issn.scanned.push_back(data + char('0' + CheckDigit(data, 1, 3)) + " " + issue);

            const std::string music = "9790" + RandomDigits(random, 8);
            const char check = char('0' + CheckDigit(music, 1, 3));
            // Half in the old form, M and the digits after 979-0.
            ismn.typed.push_back(i % 2 ? "M-" + music.substr(4) + check : music + check);
            ismn.scanned.push_back(music + check);

            const std::string twelve = RandomDigits(random, 12);
            ean13.typed.push_back(twelve);
            ean13.scanned.push_back(twelve + char('0' + CheckDigit(twelve, 1, 3)) + " " + addOn);
        }
        batches.push_back(issn);
        batches.push_back(ismn);
        batches.push_back(ean13);
    }
    return batches;
}

// What zbarimg reads from the files, one "TYPE:digits" a line; add-ons need their readers on.
std::vector<std::string> Zbar(const QStringList& files) {
    QProcess zbar;
    zbar.start(ZBARIMG, QStringList{"-q", "-Sean2.enable", "-Sean5.enable"} + files);
    zbar.waitForFinished(120'000);
    std::vector<std::string> lines;
    for (const QByteArray& line : zbar.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            lines.push_back(line.toStdString());
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(NewKindsScan, AThousandRandomNumbersOfEachKindReadBackWithTheirAddOns) {
    std::mt19937 random(2026);
    QTemporaryDir dir;
    for (const Batch& batch : Batches(random)) {
        SCOPED_TRACE(batch.args);
        std::string input;
        for (const std::string& typed : batch.typed) {
            input += typed + "\n";
        }
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        const testing::Outcome run =
            testing::Encode(batch.args + " --exact --dpi 300 --height b --picture '" +
                                dir.path().toStdString() + "/{n}.png'",
                            input);
        ASSERT_EQ(run.status, 0) << run.out << run.err;

        QStringList files;
        std::vector<std::string> expectedZbar;
        for (std::size_t i = 0; i < batch.typed.size(); ++i) {
            const QString file = dir.filePath(QString::number(i + 1) + ".png");
            files << file;
            const std::string& scanned = batch.scanned[i];
            EXPECT_EQ(testing::Scan(QImage(file)).text, scanned) << batch.typed[i];
            const std::size_t blank = scanned.find(' ');
            expectedZbar.push_back("EAN-13:" + scanned.substr(0, blank));
            if (blank != std::string::npos) {
                const std::string addOn = scanned.substr(blank + 1);
                expectedZbar.push_back("EAN-" + std::to_string(addOn.size()) + ":" + addOn);
            }
        }
        std::sort(expectedZbar.begin(), expectedZbar.end());
        EXPECT_EQ(Zbar(files), expectedZbar);
    }
}

}  // namespace
}  // namespace quorvel
