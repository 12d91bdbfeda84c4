// The suite archive program signed: its payload found in front of the signature that a signer
// appends as the program's certificate table, and a signed program whose table does not agree
// with the file refused as a damaged archive.
#include "suite/archive/SignedProgram.h"
#include "tests/unit/ArchiveTestSupport.h"
#include <cstring>

namespace archive_test {
namespace {

// The archive program's text for a payload it cannot find.
const std::string kNoPayload = "The archive is incomplete or damaged: its end marker is missing.";

constexpr size_t kPeHeaderAt = 0x80;
constexpr size_t kOptionalHeaderAt = kPeHeaderAt + 4 + 20;

void PutNumber(std::string &bytes, size_t at, uint32_t value, size_t count) {
    for (size_t i = 0; i < count; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The headers of a program as the linker writes them, for PE32 or PE32+ (64-bit): the MS-DOS
// header pointing to the PE header, whose data directory has 16 entries, all of them empty.
std::string PeStub(bool plus) {
    std::string stub(0x200, '\0');
    stub[0] = 'M';
    stub[1] = 'Z';
    PutNumber(stub, 0x3C, kPeHeaderAt, 4);
    stub.replace(kPeHeaderAt, 4, std::string("PE\0\0", 4));
    PutNumber(stub, kPeHeaderAt + 4 + 16, plus ? 240 : 224, 2); // the optional header's size
    PutNumber(stub, kOptionalHeaderAt, plus ? 0x20B : 0x10B, 2);
    PutNumber(stub, kOptionalHeaderAt + (plus ? 108 : 92), 16, 4); // directory entries
    stub.replace(0x180, 18, "a stand-in program");
    return stub;
}

size_t CertificateEntryAt(const std::string &program) {
    const bool plus = static_cast<uint8_t>(program[kOptionalHeaderAt + 1]) == 0x02;
    return kOptionalHeaderAt + (plus ? 112 : 96) + size_t{8} * 4;
}

// How a signer signs: zeros to a multiple of 8, one certificate (its 8-byte header, then
// `blobSize` bytes of signature) padded to a multiple of 8, and the table's place and size in
// the header.
std::string Sign(std::string program, size_t blobSize = 1461) {
    program.append((8 - program.size() % 8) % 8, '\0');
    const size_t tableAt = program.size();
    std::string certificate(8, '\0');
    PutNumber(certificate, 0, static_cast<uint32_t>(8 + blobSize), 4);
    PutNumber(certificate, 4, 0x0200, 2); // revision 2
    PutNumber(certificate, 6, 2, 2);      // PKCS#7 signed data
    certificate += RandomBytes(blobSize, 7);
    certificate.append((8 - certificate.size() % 8) % 8, '\0');
    program += certificate;
    PutNumber(program, CertificateEntryAt(program), static_cast<uint32_t>(tableAt), 4);
    PutNumber(program, CertificateEntryAt(program) + 4, static_cast<uint32_t>(certificate.size()),
              4);
    return program;
}

uint32_t NumberAt(const std::string &bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<uint64_t> UnsignedLengthOf(const std::string &bytes) {
    const FileBytesReader read = [&bytes](uint64_t offset, void *out, size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, size);
        return true;
    };
    return UnsignedLength(read, bytes.size());
}

std::string WithNumber(std::string bytes, size_t at, uint32_t value) {
    PutNumber(bytes, at, value, 4);
    return bytes;
}

TEST(SignedProgram, ThePartInFrontOfTheSignatureIsFoundOnlyWhereTheTableAgreesWithTheFile) {
    const std::string zip = MakeZip({{"viewer.exe", RandomBytes(3000, 1)}});
    const TrailerBytes trailer = EncodeTrailer({0x200, zip.size()});
    const std::string program32 = PeStub(false) + zip + std::string(trailer.begin(), trailer.end());
    const std::string program64 = PeStub(true) + zip + std::string(trailer.begin(), trailer.end());
    const std::string signed32 = Sign(program32);
    const size_t entry = CertificateEntryAt(signed32);
    const uint32_t tableAt = NumberAt(signed32, entry);
    const uint32_t tableSize = NumberAt(signed32, entry + 4);
    // A program whose own end is a multiple of 8 gets no padding.
    const std::string aligned = program32 + std::string(8 - program32.size() % 8, 'x');
    struct Case {
        const char *label;
        std::string bytes;
        std::optional<uint64_t> length;
    };
    const Case cases[] = {
        {"unsigned", program32, program32.size()},
        {"unsigned 64-bit", program64, program64.size()},
        {"no PE program at all", JoinProgram(zip), JoinProgram(zip).size()},
        {"an empty file", "", 0},
        {"signed", signed32, program32.size()},
        {"signed 64-bit", Sign(program64), program64.size()},
        {"signed without padding", Sign(aligned), aligned.size()},
        {"signed, its last byte cut", signed32.substr(0, signed32.size() - 1), std::nullopt},
        {"signed, half the table cut", signed32.substr(0, tableAt + tableSize / 2), std::nullopt},
        {"signed, a byte added behind", signed32 + "x", std::nullopt},
        {"the table longer than the file", WithNumber(signed32, entry + 4, tableSize + 8),
         std::nullopt},
        {"the table beyond the file", WithNumber(signed32, entry, signed32.size() + 8),
         std::nullopt},
        {"the table's size wrapping around", WithNumber(signed32, entry + 4, 0xFFFFFFF8),
         std::nullopt},
        {"the table not at a multiple of 8",
         WithNumber(WithNumber(signed32, entry, tableAt + 4), entry + 4, tableSize - 4),
         std::nullopt},
        {"the table inside the headers",
         WithNumber(WithNumber(signed32, entry, 0x40), entry + 4,
                    static_cast<uint32_t>(signed32.size() - 0x40)),
         std::nullopt},
        {"the certificate shorter than the table", WithNumber(signed32, tableAt, tableSize - 16),
         std::nullopt},
        {"the certificate longer than the table", WithNumber(signed32, tableAt, tableSize + 1),
         std::nullopt},
        {"the certificate without its header", WithNumber(signed32, tableAt, 4), std::nullopt},
        {"more zeros in front of the table than a signer pads",
         Sign(program32 + std::string(16, '\0')), std::nullopt},
    };
    for (const auto &[label, bytes, length] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(UnsignedLengthOf(bytes), length);
    }
}

class SignedExtractTest : public ArchiveTest {
  protected:
    // The archive program of kTree on a PE stub, as the packer writes it.
    std::string UnsignedProgram() const {
        std::vector<ZipEntry> entries;
        entries.reserve(kTree.size());
        for (const auto &[name, content] : kTree)
            entries.emplace_back(name, content);
        const std::string zip = MakeZip(entries);
        const TrailerBytes trailer = EncodeTrailer({0x200, zip.size()});
        return PeStub(false) + zip + std::string(trailer.begin(), trailer.end());
    }
};

TEST_F(SignedExtractTest, ASignedProgramExtractsAsItDidUnsigned) {
    WriteProgram(Sign(UnsignedProgram()));
    const auto result = ExtractProgram();
    ASSERT_TRUE(result.ok) << result.reason;
    for (const auto &[name, content] : kTree)
        EXPECT_EQ(ReadBytes(dest_ / name), content) << name;
}

TEST_F(SignedExtractTest, ASignedProgramCutOrChangedIsRefusedAsDamagedAndNothingExtracted) {
    const std::string program = UnsignedProgram();
    const std::string signedProgram = Sign(program);
    const size_t inBigFile = signedProgram.find(kTree[2].second.substr(1'000'000, 64));
    ASSERT_NE(inBigFile, std::string::npos);
    std::string payloadChanged = signedProgram;
    payloadChanged[inBigFile] ^= 0x20;
    const size_t tableAt = NumberAt(signedProgram, CertificateEntryAt(signedProgram));
    std::string trailerChanged = signedProgram;
    trailerChanged[program.size() - kTrailerSize] ^= 0x01;
    struct Case {
        const char *label;
        std::string bytes;
        bool anyFileWritten; // the damage shows only once the changed file is read
    };
    const Case cases[] = {
        {"its last byte cut", signedProgram.substr(0, signedProgram.size() - 1), false},
        {"its signature cut off, the header unchanged", signedProgram.substr(0, tableAt), false},
        {"a byte added behind its signature", signedProgram + '\0', false},
        {"its trailer changed", trailerChanged, false},
        {"a byte of a file changed", payloadChanged, true},
    };
    for (const auto &[label, bytes, anyFileWritten] : cases) {
        SCOPED_TRACE(label);
        WriteProgram(bytes);
        const auto result = ExtractProgram();
        EXPECT_FALSE(result.ok);
        const std::string expected = anyFileWritten ? "The archive is damaged" : kNoPayload;
        EXPECT_EQ(result.reason.substr(0, expected.size()), expected) << result.reason;
        EXPECT_FALSE(MarkerExists());
        if (!anyFileWritten && fs::exists(dest_)) {
            EXPECT_EQ(FilesIn(dest_), std::set<std::string>()) << "something was extracted";
        }
        fs::remove_all(dest_);
    }
}

} // namespace
} // namespace archive_test
