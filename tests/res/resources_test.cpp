// The picture and the icon as the built typing-game.exe stores them: their
// exact formats, and enough of their pixels to know they are the right art;
// and its version resource, as Explorer reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resource.h"
#include "support/other_process.h"

namespace {

// Has to be set before the tests run: SetUpTestSuite opens this path, and the version test reads
// the file through it again.
std::wstring wsExePath;

constexpr WORD kJapanese = RESOURCE_LANGUAGE;
constexpr int kWidth = 530;
constexpr int kHeight = 400;
// A 40-byte header, 530 * 400 pixels of 4 bytes and 2 trailing bytes: 848042 in all. Rows need no
// padding, as 2120 bytes is already a multiple of 4.
constexpr DWORD kPictureSize = 40 + kWidth * kHeight * 4 + 2;

#pragma pack(push, 2)
// Packed to 2 bytes to match the stored layout: dwBytesInRes lies at offset 14 and the whole takes
// 20 bytes. Default alignment would move that field to 16 and misread all that follows.
struct IconGroup {  // the group header and its one entry
  WORD idReserved, idType, idCount;
  BYTE bWidth, bHeight, bColorCount, bReserved;
  WORD wPlanes, wBitCount;
  DWORD dwBytesInRes;
  WORD nId;
};
#pragma pack(pop)

// A view into the loaded module, not a copy: it is valid until TearDownTestSuite frees the module
// and must not be freed itself. A resource that was not found is null with size 0.
struct Resource {
  const BYTE* pData = nullptr;
  DWORD dwSize = 0;
};

class ResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Maps the program as data, so none of its code runs and its own DLLs are not loaded. One
    // handle serves the whole suite.
    hExe = LoadLibraryExW(wsExePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() { FreeLibrary(hExe); }

  // A fatal failure in SetUp keeps the test body from running, so the tests need not check hExe
  // themselves.
  void SetUp() override { ASSERT_NE(hExe, nullptr) << GetLastError(); }

  // Asks for the Japanese entry by its exact language, so a resource stored under another one
  // counts as missing. Callers must check pData or dwSize before reading.
  static Resource Find(LPCWSTR type, LPCWSTR name) {
    HRSRC hRes = FindResourceExW(hExe, type, name, kJapanese);
    if (!hRes) return {};
    return {static_cast<const BYTE*>(LockResource(LoadResource(hExe, hRes))),
            SizeofResource(hExe, hRes)};
  }

  static HMODULE hExe;
};
HMODULE ResourcesTest::hExe = nullptr;

// The picture's pixel (x, y) from the top-left corner; rows are bottom-up.
struct Picture {
  const BYTE* pPixels;
  // Row 0 is the last one stored: At(0, 0) is 399 * 530 * 4 = 845880 bytes in, and At(0, 399) is
  // at 0. The four bytes are blue, green, red and reserved. Nothing checks the range, so x must be
  // below kWidth and y below kHeight.
  const BYTE* At(int x, int y) const {
    return pPixels + ((kHeight - 1 - y) * kWidth + x) * 4;
  }
  bool IsBlack(int x, int y) const {
    const BYTE* p = At(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
  bool IsWhite(int x, int y) const {
    const BYTE* p = At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  // Counts pixels in [x0, x1) x [y0, y1) that look pink (cream dots, sweets)
  // or brown (cones).
  void Count(int x0, int y0, int x1, int y1, int& nPink, int& nBrown) const {
    // Both results are set to zero here, so they hold this rectangle's count and not a running
    // total.
    nPink = nBrown = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const int b = At(x, y)[0], g = At(x, y)[1], r = At(x, y)[2];
        // Red 255, green 150, blue 200 counts as pink; 180, 120, 60 counts as brown. No pixel can
        // be both, as pink needs green below blue and brown needs blue below green.
        if (r > 200 && b > 100 && g < b - 30) ++nPink;
        if (r > 100 && r < 230 && g > 40 && g < r - 30 && b < g - 10) ++nBrown;
      }
    }
  }
};

TEST_F(ResourcesTest, PictureHeaderIsTheStoredOne) {
  // Type 2 is RT_BITMAP. The L"" in front joins with the narrow literal of the macro and makes it
  // a wide name.
  Resource picture = Find(MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND);
  ASSERT_NE(picture.pData, nullptr);
  // The exact size is asserted before the header and the last two bytes are read, so those reads
  // stay inside the resource.
  ASSERT_EQ(kPictureSize, picture.dwSize);
  const auto* pHeader =
      reinterpret_cast<const BITMAPINFOHEADER*>(picture.pData);
  EXPECT_EQ(40u, pHeader->biSize);
  EXPECT_EQ(kWidth, pHeader->biWidth);
  EXPECT_EQ(kHeight, pHeader->biHeight);  // positive: bottom-up
  EXPECT_EQ(1, pHeader->biPlanes);
  EXPECT_EQ(32, pHeader->biBitCount);
  EXPECT_EQ(static_cast<DWORD>(BI_RGB), pHeader->biCompression);
  // Zero is allowed here for an uncompressed bitmap, as the size follows from the other fields.
  EXPECT_EQ(0u, pHeader->biSizeImage);
  // 2834 pixels per metre is about 72 per inch: 2834 * 0.0254 = 71.98.
  EXPECT_EQ(2834, pHeader->biXPelsPerMeter);
  EXPECT_EQ(2834, pHeader->biYPelsPerMeter);
  EXPECT_EQ(0u, pHeader->biClrUsed);
  EXPECT_EQ(0u, pHeader->biClrImportant);
  EXPECT_EQ(0, picture.pData[kPictureSize - 2]);
  EXPECT_EQ(0, picture.pData[kPictureSize - 1]);
}

TEST_F(ResourcesTest, PictureIsAWhiteFieldInABlackFrame) {
  Resource picture = Find(MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND);
  ASSERT_EQ(kPictureSize, picture.dwSize);
  Picture pic{picture.pData + 40};

  // Deviations are counted and compared once at the end, so a wrong picture gives a few failures
  // instead of one for each of its 212000 pixels.
  int nReservedSet = 0, nFrameNotBlack = 0, nFieldEdgeNotWhite = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (pic.At(x, y)[3] != 0) ++nReservedSet;
      const bool bFrame = x < 10 || x > 520 || y < 10 || y > 390;
      if (bFrame && !pic.IsBlack(x, y)) ++nFrameNotBlack;
    }
  }
  // The field's own first and last rows and columns are white: the frame is
  // 10 pixels at the top and left and 9 at the right and bottom.
  for (int x = 10; x <= 520; ++x) {
    // The two loops look at 511 columns and 381 rows, two pixels each time. A corner that is not
    // white counts in both.
    if (!pic.IsWhite(x, 10) || !pic.IsWhite(x, 390)) ++nFieldEdgeNotWhite;
  }
  for (int y = 10; y <= 390; ++y) {
    if (!pic.IsWhite(10, y) || !pic.IsWhite(520, y)) ++nFieldEdgeNotWhite;
  }
  EXPECT_EQ(0, nReservedSet);
  EXPECT_EQ(0, nFrameNotBlack);
  EXPECT_LT(nFieldEdgeNotWhite, 40) << "the decorations may touch the field's "
                                       "edge here and there, not line it";

  // The middle behind the boxes and the keyboard is plain white.
  int nMiddleNotWhite = 0;
  for (int y = 100; y < 320; ++y) {
    for (int x = 90; x < 470; ++x) nMiddleNotWhite += !pic.IsWhite(x, y);
  }
  // This wider strip overlaps the one above in rows 200 to 319. A coloured pixel there counts
  // twice, which does not matter when zero is expected.
  for (int y = 200; y < 320; ++y) {
    for (int x = 15; x < 515; ++x) nMiddleNotWhite += !pic.IsWhite(x, y);
  }
  EXPECT_EQ(0, nMiddleNotWhite);
}

TEST_F(ResourcesTest, PictureHasItsConesAndSweetsAlongTheEdges) {
  Resource picture = Find(MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND);
  ASSERT_EQ(kPictureSize, picture.dwSize);
  Picture pic{picture.pData + 40};
  // The right and bottom limits are exclusive: 521 and 391 lie just past the field's last column,
  // 520, and last row, 390, so the black frame is left out.
  const struct {
    const char* szWhere;
    int x0, y0, x1, y1;
    bool bCone;
  } kPlaces[] = {
      {"top left", 10, 10, 90, 100, true},
      {"top right", 430, 10, 521, 100, false},
      {"left edge", 10, 100, 88, 200, false},
      {"right edge", 470, 100, 521, 200, true},
      {"bottom 1", 10, 320, 137, 391, true},
      {"bottom 2", 137, 320, 265, 391, false},
      {"bottom 3", 265, 320, 393, 391, true},
      {"bottom 4", 393, 320, 521, 391, false},
  };
  for (const auto& place : kPlaces) {
    int nPink = 0, nBrown = 0;
    pic.Count(place.x0, place.y0, place.x1, place.y1, nPink, nBrown);
    // Pink is expected in both kinds of decoration, so brown alone tells them apart: more than 100
    // pixels for a cone, fewer than 20 for a sweet. A count between these fails either way.
    EXPECT_GT(nPink, 20) << place.szWhere;
    if (place.bCone) {
      EXPECT_GT(nBrown, 100) << place.szWhere << ": a cone";
    } else {
      EXPECT_LT(nBrown, 20) << place.szWhere << ": a sweet";
    }
  }
}

// The picture for screens above 100 %: the same header at twice the size,
// and the same art drawn finer, each 2 x 2 block of it averaging to the
// pixel of the picture at its own size (within the rounding of the two).
TEST_F(ResourcesTest, The2xPictureIsThePictureDrawnAtTwiceItsSize) {
  Resource picture = Find(MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND);
  Resource picture2x = Find(MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND_2X);
  ASSERT_EQ(kPictureSize, picture.dwSize);
  // Twice the width and height is four times the pixels: 40 + 3392000 + 2 = 3392042 bytes.
  ASSERT_EQ(40u + 4 * kWidth * kHeight * 4 + 2, picture2x.dwSize);
  BITMAPINFOHEADER header2x;
  std::memcpy(&header2x, picture2x.pData, sizeof header2x);
  EXPECT_EQ(2 * kWidth, header2x.biWidth);
  EXPECT_EQ(2 * kHeight, header2x.biHeight);  // bottom-up too
  // With the two sizes replaced by the smaller picture's, memcmp can compare the complete headers
  // and so covers the remaining fields at once.
  header2x.biWidth = kWidth;
  header2x.biHeight = kHeight;
  EXPECT_EQ(0, std::memcmp(&header2x, picture.pData, sizeof header2x))
      << "another header than the picture's";

  Picture pic{picture.pData + 40};
  // The same bottom-up lookup as Picture::At, with rows of 1060 pixels and 800 rows.
  auto At2x = [&](int x, int y) {
    return picture2x.pData + 40 + ((2 * kHeight - 1 - y) * 2 * kWidth + x) * 4;
  };
  int nOff = 0, nReservedSet = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 4; ++c) {
        // The sum of the block is compared with four times the pixel, which avoids a division and
        // its rounding. For a channel of 100, sums from 394 to 406 pass, so the average may be off
        // by up to 1.5.
        const int nSum = At2x(2 * x, 2 * y)[c] + At2x(2 * x + 1, 2 * y)[c] +
                         At2x(2 * x, 2 * y + 1)[c] +
                         At2x(2 * x + 1, 2 * y + 1)[c];
        if (c == 3) {
          // Bytes cannot be negative, so a zero sum means that all four reserved bytes are zero.
          nReservedSet += nSum != 0;
        } else if (std::abs(nSum - 4 * pic.At(x, y)[c]) > 6) {
          ++nOff;
        }
      }
    }
  }
  EXPECT_EQ(0, nOff) << "channels of 2 x 2 blocks off the picture's pixel";
  EXPECT_EQ(0, nReservedSet);
}

TEST_F(ResourcesTest, IconGroupHoldsOne64By64ImageOf256Colours) {
  // Type 14 is RT_GROUP_ICON, the directory that names the images of an icon. The exact size
  // proves there is room for one entry only: 6 bytes of header and 14 of entry.
  Resource group = Find(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(IDI_APP));
  ASSERT_EQ(sizeof(IconGroup), group.dwSize);
  IconGroup entry;
  std::memcpy(&entry, group.pData, sizeof entry);
  EXPECT_EQ(0, entry.idReserved);
  EXPECT_EQ(1, entry.idType);
  EXPECT_EQ(1, entry.idCount);
  EXPECT_EQ(64, entry.bWidth);
  EXPECT_EQ(64, entry.bHeight);
  // The field is one byte wide and cannot hold 256, so an image of that many colours stores 0.
  EXPECT_EQ(0, entry.bColorCount);
  EXPECT_EQ(0, entry.bReserved);
  EXPECT_EQ(1, entry.wPlanes);
  EXPECT_EQ(8, entry.wBitCount);
  // 40 bytes of header, 1024 of palette, 4096 of pixels and 512 of mask make 5672. The next test
  // finds the same size in the image itself.
  EXPECT_EQ(5672u, entry.dwBytesInRes);
  // The link from the group to its image: the system looks up the icon image under this number.
  EXPECT_EQ(IDI_APP_IMAGE, entry.nId);
}

TEST_F(ResourcesTest, IconImageHasItsHeaderMaskAndTenColours) {
  // Type 3 is RT_ICON, a single image without the file header that an .ico file has.
  Resource image = Find(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(IDI_APP_IMAGE));
  ASSERT_EQ(5672u, image.dwSize);
  const auto* pHeader = reinterpret_cast<const BITMAPINFOHEADER*>(image.pData);
  EXPECT_EQ(40u, pHeader->biSize);
  EXPECT_EQ(64, pHeader->biWidth);
  EXPECT_EQ(128, pHeader->biHeight);  // colour image and mask stacked
  EXPECT_EQ(1, pHeader->biPlanes);
  EXPECT_EQ(8, pHeader->biBitCount);
  EXPECT_EQ(static_cast<DWORD>(BI_RGB), pHeader->biCompression);
  // Pixels and mask together: 64 * 64 bytes and 64 rows of 8 bytes, 4096 + 512.
  EXPECT_EQ(4608u, pHeader->biSizeImage);
  EXPECT_EQ(0, pHeader->biXPelsPerMeter);
  EXPECT_EQ(0, pHeader->biYPelsPerMeter);
  EXPECT_EQ(0u, pHeader->biClrUsed);
  EXPECT_EQ(0u, pHeader->biClrImportant);

  // Since biClrUsed is 0, an 8-bit image has the full palette of 256 entries of 4 bytes, and the
  // pixels start after those 1024 bytes.
  const BYTE* pColours = image.pData + 40 + 1024;
  const BYTE* pMask = pColours + 64 * 64;
  int nTransparent = 0, nMisplaced = 0;
  for (int row = 0; row < 64; ++row) {  // counted from the top
    // The mask is stored bottom-up like the pixels, so the top row is the last; 64 one-bit pixels
    // fill 8 bytes.
    const BYTE* pMaskRow = pMask + (63 - row) * 8;
    for (int col = 0; col < 64; ++col) {
      // The leftmost pixel is the highest bit of its byte: column 10 is byte 1, bit 5. A set bit
      // means transparent.
      const bool bTransparent = (pMaskRow[col / 8] >> (7 - col % 8)) & 1;
      const bool bOutside = row < 7 || row > 56 || col == 0 || col == 63;
      nTransparent += bTransparent;
      nMisplaced += bTransparent != bOutside;
    }
  }
  // Rows 0 to 6 and 57 to 63 are 14 * 64 = 896 pixels, and the outer columns of the other 50 rows
  // add 100.
  EXPECT_EQ(996, nTransparent);
  EXPECT_EQ(0, nMisplaced);

  // Counts distinct palette indexes; the pixel order plays no part, so the rows need not be
  // flipped.
  std::set<BYTE> used(pColours, pColours + 64 * 64);
  EXPECT_EQ(10u, used.size());
}

// The manifest asks for DPI awareness and nothing else: no dependency, so
// the controls keep their classic look, and no other setting. Per monitor
// (v2) where the platform has it, the system's DPI before.
TEST_F(ResourcesTest, ManifestDeclaresDpiAwarenessAlone) {
  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
  Resource manifest = Find(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  ASSERT_NE(manifest.pData, nullptr);
  const std::string sXml(reinterpret_cast<const char*>(manifest.pData),
                         manifest.dwSize);
  std::set<std::string> elements;
  // Takes each opening tag's name, from after the '<' up to a space, slash or '>'. Declarations
  // and closing tags are passed over. An XML comment is not, and would turn up as the element
  // "!--" and fail the comparison.
  for (size_t nAt = sXml.find('<'); nAt != std::string::npos;
       nAt = sXml.find('<', nAt + 1)) {
    if (sXml[nAt + 1] == '?' || sXml[nAt + 1] == '/') continue;
    elements.insert(
        sXml.substr(nAt + 1, sXml.find_first_of(" />", nAt) - nAt - 1));
  }
  EXPECT_EQ(elements,
            (std::set<std::string>{"assembly", "application", "windowsSettings",
                                   "dpiAware", "dpiAwareness"}));
  auto Text = [&](const std::string& sElement) {
    // The space after the name keeps a search for dpiAware from stopping at dpiAwareness, but it
    // also means that the tag must carry an attribute.
    const size_t nOpen = sXml.find('>', sXml.find("<" + sElement + " ")) + 1;
    return sXml.substr(nOpen, sXml.find("</" + sElement + ">") - nOpen);
  };
  EXPECT_EQ(Text("dpiAware"), "true");
  EXPECT_EQ(Text("dpiAwareness"), "PerMonitorV2, System");
}

TEST_F(ResourcesTest, LoadBitmapAndLoadIconTakeThem) {
  // Goes through the calls a program uses to load its art, so the system itself has to accept the
  // stored bytes. The caller owns each bitmap and deletes it before the handle is reused.
  HBITMAP hPicture = LoadBitmapW(hExe, L"" IDB_BACKGROUND);
  ASSERT_NE(hPicture, nullptr);
  BITMAP bm = {};
  GetObjectW(hPicture, sizeof bm, &bm);
  EXPECT_EQ(kWidth, bm.bmWidth);
  EXPECT_EQ(kHeight, bm.bmHeight);
  DeleteObject(hPicture);
  hPicture = LoadBitmapW(hExe, L"" IDB_BACKGROUND_2X);
  ASSERT_NE(hPicture, nullptr);
  GetObjectW(hPicture, sizeof bm, &bm);
  EXPECT_EQ(2 * kWidth, bm.bmWidth);
  EXPECT_EQ(2 * kHeight, bm.bmHeight);
  DeleteObject(hPicture);

  // LoadIcon scales to the system's icon size; the stored image is 64 x 64.
  HICON hIcon = LoadIconW(hExe, MAKEINTRESOURCEW(IDI_APP));
  // An icon from LoadIcon is shared and must not be destroyed. The one from LoadImage is not, as
  // LR_SHARED is left out, and is destroyed at the end.
  EXPECT_NE(hIcon, nullptr);
  HICON hFull = static_cast<HICON>(
      LoadImageW(hExe, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 64, 64, 0));
  ASSERT_NE(hFull, nullptr);
  ICONINFO info = {};
  // GetIconInfo makes new bitmaps for the mask and the colours, which the caller has to delete
  // apart from the icon.
  ASSERT_TRUE(GetIconInfo(hFull, &info));
  BITMAP mask = {};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(64, mask.bmWidth);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyIcon(hFull);
}

// What Explorer's Properties -> Details and Task Manager show, read the way
// they read it.
TEST_F(ResourcesTest, VersionNamesTheGameItsVersionAndItsAuthors) {
  // RT_VERSION, stored under Japanese like the others.
  ASSERT_NE(Find(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO)).pData,
            nullptr);
  DWORD dwHandle = 0;
  // These functions read the file by its path and do not use hExe. The handle is an unused
  // leftover of the interface.
  const DWORD dwSize = GetFileVersionInfoSizeW(wsExePath.c_str(), &dwHandle);
  ASSERT_NE(0u, dwSize) << GetLastError();
  std::vector<BYTE> info(dwSize);
  ASSERT_TRUE(GetFileVersionInfoW(wsExePath.c_str(), 0, dwSize, info.data()));

  void* pValue = nullptr;
  UINT nLength = 0;
  // The root block holds the fixed, binary part. VerQueryValue returns pointers into info, so the
  // vector must outlive what is read through pValue.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &pValue, &nLength));
  ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), nLength);
  const auto* pFixed = static_cast<const VS_FIXEDFILEINFO*>(pValue);
  EXPECT_EQ(VS_FFI_SIGNATURE, pFixed->dwSignature);
  // MAKELONG takes the low word first, so the major version ends up in the high word: version 1.2
  // would be 0x00010002.
  const DWORD dwVersionMs =
      MAKELONG(TYPING_GAME_VERSION_MINOR, TYPING_GAME_VERSION_MAJOR);
  EXPECT_EQ(dwVersionMs, pFixed->dwFileVersionMS);
  EXPECT_EQ(dwVersionMs, pFixed->dwProductVersionMS);
  EXPECT_EQ(0u, pFixed->dwFileFlags);
  EXPECT_EQ(static_cast<DWORD>(VOS_NT_WINDOWS32), pFixed->dwFileOS);
  EXPECT_EQ(static_cast<DWORD>(VFT_APP), pFixed->dwFileType);

  // One translation: Japanese, in Unicode, like the other resources.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             &pValue, &nLength));
  // Four bytes are a single pair of language and code page; a second translation would make it
  // eight.
  ASSERT_EQ(4u, nLength);
  EXPECT_EQ(kJapanese, static_cast<const WORD*>(pValue)[0]);
  EXPECT_EQ(1200, static_cast<const WORD*>(pValue)[1]);

  // Both texts are widened one char at a time below, which is right as long as they are plain
  // ASCII.
  const std::string version = TYPING_GAME_VERSION;
  const std::string copyright = TYPING_GAME_COPYRIGHT;
  const struct {
    const wchar_t* wszName;
    std::wstring wsValue;
  } kStrings[] = {
      {L"FileDescription", L"Typing game"},
      {L"ProductName", L"Typing game"},
      {L"FileVersion", std::wstring(version.begin(), version.end())},
      {L"ProductVersion", std::wstring(version.begin(), version.end())},
      {L"OriginalFilename", L"typing-game.exe"},
      {L"LegalCopyright", std::wstring(copyright.begin(), copyright.end())},
  };
  for (const auto& string : kStrings) {
    // The block's name is the translation pair in hexadecimal: 0411 is Japanese and 04B0 is 1200,
    // the code page of UTF-16. It has to agree with the pair checked above.
    const std::wstring wsPath =
        std::wstring(L"\\StringFileInfo\\041104B0\\") + string.wszName;
    ASSERT_TRUE(VerQueryValueW(info.data(), wsPath.c_str(), &pValue, &nLength))
        << string.wszName;
    // The wstring on the left makes this a comparison of the text, not of two pointers; the stored
    // value ends in a zero.
    EXPECT_EQ(string.wsValue, static_cast<const wchar_t*>(pValue))
        << string.wszName;
  }
}

}  // namespace

// The path of typing-game.exe comes as the one argument.
int main(int argc, char** argv) {
  return RunTestsWithPaths(argc, argv, {&wsExePath}, "path/to/typing-game.exe");
}
