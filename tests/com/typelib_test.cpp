// The type library as clients read it: the 15 type descriptions in order,
// their identifiers, flags, slot counts, members and help strings, for the
// 64-bit and the 32-bit build. Client programs bind to interfaces by slot and
// read the help strings in their object browsers, so every detail here is
// part of the interface.
//
// RW_TLB64_PATH and RW_TLB32_PATH name the two type libraries (a .tlb file or
// a module carrying TYPELIB 1), RW_MODULE_PATH the built module whose other
// resources are checked, all as paths Wine understands ("Z:/..." or
// "Z:\\..."). A 64-bit process can read a 32-bit type library.
//
// The help strings are stored as CP1251 bytes and decoded with the process's
// ANSI code page: run with LC_ALL=ru_RU.UTF-8 so that Wine uses code page 1251.

#include "base/version.h"
#include "support/bstr.h"
#include "support/text_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <cwchar>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifndef RW_TLB64_PATH
#error RW_TLB64_PATH must name the 64-bit type library
#endif
#ifndef RW_TLB32_PATH
#error RW_TLB32_PATH must name the 32-bit type library
#endif
#ifndef RW_MODULE_PATH
#error RW_MODULE_PATH must name the module
#endif

namespace {

using Microsoft::WRL::ComPtr;

// ---------------------------------------------------------------- expectations

const wchar_t* const kLibId = L"{C2455621-AA4C-47BE-9C3D-810EA7A7A00A}";

// One expected type description. The slot count includes inherited slots: ITextByLine has 30, the
// 28 of ITextByTrace plus a get and a put. Dispatch rows fill in base and slots as well, the slots
// being those of the interface half of the dual pair.
struct TypeRow {
    const wchar_t* name;
    TYPEKIND kind;
    const wchar_t* guid;
    const wchar_t* help;
    const wchar_t* base; // interfaces: the one base; null otherwise
    int slots;           // interfaces: length of the virtual table
};

// Position matters here: row i is compared with type description i of the library, and the row
// count must equal the library's count. A new type therefore needs a row at exactly the place
// where the library stores it.
const TypeRow kTypes[] = {
    {L"eCharOrientation", TKIND_ENUM, L"{0D3A3CCB-4B99-4952-A18E-145FE6949F23}", L"Ориентация символов", nullptr, 0},
    {L"eTxtAligment", TKIND_ENUM, L"{6094F4CD-0B05-4E94-B85B-CB63D75C3267}", L"Способ выравнивания текста", nullptr, 0},
    {L"eCharAligment", TKIND_ENUM, L"{410598AD-58C0-4100-9E28-CA1D5045F62F}", L"\"pivot point\" для знакоместа символа",
     nullptr, 0},
    {L"tHDC", TKIND_ALIAS, L"{CEC1CEE8-E16E-4AFE-83C3-5185BC03F530}", L"HDC (Device Context)", nullptr, 0},
    {L"tString", TKIND_ALIAS, L"{DA19AD62-5D07-45AE-89AB-8E4A2FD52D77}", L"char const *", nullptr, 0},
    {L"IRegion", TKIND_INTERFACE, L"{AD479AAD-1B1A-4D22-9E70-A49B81723848}", L"Wrap for Windows region handle",
     L"IUnknown", 4},
    {L"ILogFont", TKIND_INTERFACE, L"{132F6CC6-A9A6-4F90-8539-F146433D7FB8}",
     L"Доступ к данным структуры LOGFONT (see Win32.hlp)", L"IUnknown", 27},
    {L"IKnots", TKIND_INTERFACE, L"{1721FD94-C349-4B33-AA56-E7B0F76EA352}", L"Доступ к узлам интерполяции", L"IUnknown",
     6},
    {L"IRW_Defaults", TKIND_INTERFACE, L"{20E193DF-303C-432B-BAE0-67D0FD8A5CB2}", L"Управление default'ными значениями",
     L"IUnknown", 25},
    {L"ITextByTrace", TKIND_INTERFACE, L"{A0957736-5B8F-4BB4-ABC0-692BFC32805F}", L"Базовый сервер вывода текста",
     L"IUnknown", 28},
    {L"ITextByLine", TKIND_INTERFACE, L"{D7379095-B600-4E1E-968D-A7DE4035BD3A}", L"Вывод текста по прямой линии",
     L"ITextByTrace", 30},
    {L"ITextByCircle", TKIND_INTERFACE, L"{2628ADC9-A91A-4756-AFF2-30B2077F0568}", L"Вывод текста по окружности",
     L"ITextByTrace", 36},
    {L"ITextByCurve", TKIND_INTERFACE, L"{AFCCCF6C-7169-4113-8D9B-C377C7646D7C}",
     L"Вывод текста по кривой заданной узлами интерполяции", L"ITextByTrace", 29},
    {L"RunewayServer", TKIND_COCLASS, L"{8A9CF386-B198-4635-B4F0-FE11049BC984}", L"RunewayServer Class", nullptr, 0},
    {L"IRunewayServer", TKIND_DISPATCH, L"{38EE5328-310B-4583-A42B-DF1E44618480}", L"IRunewayServer Interface",
     L"IDispatch", 7},
    // The scriptable path and layout come after the published 15, which keep
    // their places.
    {L"IRunewayPath", TKIND_DISPATCH, L"{AF09A813-6891-44C2-BC1A-48FE3DF4DD95}",
     L"A path of lines, arcs and Bezier curves, measured once and read by distance", L"IDispatch", 22},
    {L"IRunewayLayout", TKIND_DISPATCH, L"{E65D8F5B-6E58-4145-A4FA-4187059B1C9F}",
     L"A text shaped once and laid along a path", L"IDispatch", 94},
    {L"RunewayPath", TKIND_COCLASS, L"{A47F98FB-0EAA-43A6-9BFA-AD378C43571E}", L"RunewayPath Class", nullptr, 0},
    {L"RunewayLayout", TKIND_COCLASS, L"{EB4C690B-162B-4A00-982A-D5F4C911D704}", L"RunewayLayout Class", nullptr, 0},
    {L"IRunewayPicture", TKIND_DISPATCH, L"{9E824E9F-26C8-413D-9076-7F6EE963A73D}",
     L"A picture of layouts and paths on a background, saved as a .png or .bmp image", L"IDispatch", 23},
    {L"RunewayPicture", TKIND_COCLASS, L"{8C27419A-AF23-4CAD-955D-1F76D9427A0F}", L"RunewayPicture Class", nullptr, 0},
};

// An enumeration and its members in stored order, each with its value. The order is compared as
// well as the pairs.
struct EnumRow {
    const wchar_t* type;
    std::vector<std::pair<std::wstring, LONG>> members;
};

// Clients compile these numbers into their programs, so a name and its value have to stay
// together.
const EnumRow kEnums[] = {
    {L"eCharOrientation", {{L"CO_DIR_VERT", 0}, {L"CO_DIR_ORT", 1}}},
    {L"eTxtAligment", {{L"TXT_AL_LEFT", 0}, {L"TXT_AL_CENTER", 1}, {L"TXT_AL_RIGHT", 2}}},
    {L"eCharAligment", {{L"CH_AL_TOP", 0}, {L"CH_AL_CENTER", 1}, {L"CH_AL_BOTTOM", 2}}},
};

// One row per line of the interface tables: a method, a read-only property,
// or a property with get and put in consecutive slots. For properties `what`
// is the type (get: "[out, retval] <type>* Value", put: one unnamed "[in]
// <type>"); for methods it is the parameter list. `index` is the parameter a
// property get takes before its value.
enum class Kind { Method, Get, GetPut };

// The interface name must match a name in kTypes letter for letter, since the two tables are
// joined by that text. A row whose name matches no interface there would be left out of the
// comparison.
struct MemberRow {
    const wchar_t* iface;
    // Slot of the method or of the get; the put of a GetPut row takes the next one. Slots count
    // from the start of the whole table, so 3 is the first after IUnknown and 28 the first after
    // ITextByTrace.
    int slot;
    // Shared by the get and the put of a property. It does not follow the slot: ShowTrace has id
    // 100 in slot 18, and the three derived text interfaces all start at id 101.
    MEMBERID id;
    Kind kind;
    const wchar_t* name;
    const wchar_t* what;
    const wchar_t* help;
    // Defaults to null so that rows for ordinary properties can leave it out; only X and Y of
    // IKnots set it.
    const wchar_t* index = nullptr;
};

// Rows of one interface stand in slot order because the functions are compared by position. A
// GetPut row uses two slots, so Height at 3 is followed by Width at 5, while the read-only
// DefLogFont at 3 is followed by DefInterspace at 4.
const MemberRow kMembers[] = {
    {L"IRegion", 3, 1, Kind::Get, L"Handle", L"long", L"Windows region handle"},

    {L"ILogFont", 3, 1, Kind::GetPut, L"Height", L"long",
     L"Specifies the height, in logical units, of the font's character cell or character"},
    {L"ILogFont", 5, 2, Kind::GetPut, L"Width", L"long",
     L"Specifies the average width, in logical units, of characters in the font"},
    {L"ILogFont", 7, 3, Kind::GetPut, L"Weight", L"long",
     L"Specifies the weight of the font in the range 0 through 1000"},
    {L"ILogFont", 9, 4, Kind::GetPut, L"Italic", L"VARIANT_BOOL", L"Specifies an italic font if set to TRUE"},
    {L"ILogFont", 11, 5, Kind::GetPut, L"Underline", L"VARIANT_BOOL", L"Specifies an underlined font if set to TRUE"},
    {L"ILogFont", 13, 6, Kind::GetPut, L"StrikeOut", L"VARIANT_BOOL", L"Specifies a strikeout font if set to TRUE"},
    {L"ILogFont", 15, 7, Kind::GetPut, L"CharSet", L"unsigned char", L"Specifies the character set"},
    {L"ILogFont", 17, 8, Kind::GetPut, L"OutPrecision", L"unsigned char", L"Specifies the output precision"},
    {L"ILogFont", 19, 9, Kind::GetPut, L"ClipPrecision", L"unsigned char", L"Specifies the clipping precision"},
    {L"ILogFont", 21, 10, Kind::GetPut, L"Quality", L"unsigned char", L"Specifies the output quality"},
    {L"ILogFont", 23, 11, Kind::GetPut, L"PitchAndFamily", L"unsigned char",
     L"Specifies the pitch and family of the font"},
    {L"ILogFont", 25, 12, Kind::GetPut, L"FaceName", L"tString",
     L"A null-terminated string that specifies the typeface name of the font"},

    {L"IKnots", 3, 1, Kind::Get, L"Count", L"long", L"Количество узлов интерполяции"},
    {L"IKnots", 4, 2, Kind::Get, L"X", L"long", L"Значение координаты x[i]", L"[in] long i"},
    {L"IKnots", 5, 3, Kind::Get, L"Y", L"long", L"Значение координаты y[i]", L"[in] long i"},

    {L"IRW_Defaults", 3, 1, Kind::Get, L"DefLogFont", L"ILogFont*", L"Умалчиваемые значения структуры LOGFONT"},
    {L"IRW_Defaults", 4, 2, Kind::GetPut, L"DefInterspace", L"long", L"Умалчиваемое межсимвольное расстояние"},
    {L"IRW_Defaults", 6, 3, Kind::GetPut, L"DefDirection", L"VARIANT_BOOL", L"Направление вывода символов"},
    {L"IRW_Defaults", 8, 4, Kind::GetPut, L"DefCharAligment", L"eCharAligment",
     L"Умалчиваемый способ привязки символов"},
    {L"IRW_Defaults", 10, 5, Kind::GetPut, L"DefTextAligment", L"eTxtAligment", L"Умалчиваемый способ выравнивания"},
    {L"IRW_Defaults", 12, 6, Kind::GetPut, L"DefTextColor", L"long", L"Умалчиваемый цвет текста"},
    {L"IRW_Defaults", 14, 7, Kind::GetPut, L"DefAngleShift", L"double",
     L"Умалчиваемое смещение наклона символов (радиан)"},
    {L"IRW_Defaults", 16, 8, Kind::GetPut, L"DefOrientation", L"eCharOrientation", L"Умалчиваемая ориентация символов"},
    {L"IRW_Defaults", 18, 100, Kind::GetPut, L"ShowTrace", L"VARIANT_BOOL",
     L"Отображать ли линии между точками привязки"},
    {L"IRW_Defaults", 20, 101, Kind::GetPut, L"ShowOrigin", L"VARIANT_BOOL", L"Отображать ли точки привязки"},
    {L"IRW_Defaults", 22, 102, Kind::GetPut, L"ShowCharPlace", L"VARIANT_BOOL",
     L"Отображать ли прямоугольники символов"},
    {L"IRW_Defaults", 24, 1000, Kind::Get, L"LibraryVersion", L"tString", L"Версия библиотеки"},

    {L"ITextByTrace", 3, 1, Kind::Method, L"GetPoints",
     L"[in] long qntPoints, [in, out] long* xValues, [in, out] long* yValues, [in] double distStep",
     L"Получить трассу привязки символов (по расстоянию от начала вывода)"},
    {L"ITextByTrace", 4, 2, Kind::Method, L"DrawString",
     L"[in] tHDC dc, [in] tString str, [in] long len, [in] VARIANT_BOOL resultNeed, [out, retval] IRegion** Value",
     L"Вывод текста с текущими установками"},
    {L"ITextByTrace", 5, 3, Kind::Method, L"DrawChar",
     L"[in] tHDC dc, [in] char c, [in] VARIANT_BOOL resultNeed, [out, retval] IRegion** Value",
     L"Вывод символа с текущими установками"},
    {L"ITextByTrace", 6, 4, Kind::Method, L"SetBasePoint",
     L"[in] long X, [in] long Y, [out, retval] VARIANT_BOOL* Value",
     L"Попытка установить новую BasePoint. Возвращает удачность операции"},
    {L"ITextByTrace", 7, 10, Kind::Get, L"BasePointX", L"long", L"X координата начальной точки"},
    {L"ITextByTrace", 8, 11, Kind::Get, L"BasePointY", L"long", L"Y координата начальной точки"},
    {L"ITextByTrace", 9, 12, Kind::GetPut, L"ShiftBP", L"double", L"Сдвиг базовой точки"},
    {L"ITextByTrace", 11, 13, Kind::GetPut, L"Orientation", L"eCharOrientation",
     L"Вертикальная (CO_DIR_VERT) или ортогональная (CO_DIR_ORT) ориентация символов"},
    // These two begin with a Latin "C"; the first repeats a word. Stored so.
    {L"ITextByTrace", 13, 14, Kind::GetPut, L"TextAlign", L"eTxtAligment",
     L"Cпособ выравнивания выравнивания текста относительно базовой точки"},
    {L"ITextByTrace", 15, 15, Kind::GetPut, L"TextColor", L"long", L"Цвет текста"},
    {L"ITextByTrace", 17, 16, Kind::GetPut, L"CharAlign", L"eCharAligment", L"Cпособ привязки знакоместа"},
    {L"ITextByTrace", 19, 17, Kind::GetPut, L"Interspace", L"long", L"Межсимвольное расстояние (pixels)"},
    {L"ITextByTrace", 21, 18, Kind::GetPut, L"Direct", L"VARIANT_BOOL", L"Направление вывода символов"},
    {L"ITextByTrace", 23, 19, Kind::GetPut, L"CurDist", L"double", L"Текущее расстояние от базовой точки"},
    {L"ITextByTrace", 25, 20, Kind::GetPut, L"AngleShift", L"double",
     L"Константное смещение наклона символов (радиан)"},
    {L"ITextByTrace", 27, 21, Kind::Get, L"LogFont", L"ILogFont*", L"Управление значениями структуры LOGFONT"},

    {L"ITextByLine", 28, 101, Kind::GetPut, L"DirAngle", L"double", L"Угол наклона"},

    {L"ITextByCircle", 28, 101, Kind::GetPut, L"Radius", L"double", L"Радиус окружности (pixels)"},
    {L"ITextByCircle", 30, 102, Kind::GetPut, L"StartAngle", L"double", L"Начальный угол вывода текста (радиан)"},
    {L"ITextByCircle", 32, 103, Kind::GetPut, L"CenterX", L"long", L"X координата центра окружности"},
    {L"ITextByCircle", 34, 104, Kind::GetPut, L"CenterY", L"long", L"Y координата центра окружности"},

    {L"ITextByCurve", 28, 101, Kind::Method, L"SetKnots",
     L"[in] long polyOrder, [in] IKnots* knots, [in] long indexBP, [out, retval] VARIANT_BOOL* Value",
     L"Задание узлов интерполяции (polyOrder = 1 или 3)"},
};

// One function as the library describes it, in the form the tables above
// expand to.
struct Function {
    // Position in the virtual table, counted in pointers and not in bytes.
    int slot;
    MEMBERID id;
    INVOKEKIND kind;
    // Name, parameter directions, types and parameter names in one string, so a single comparison
    // covers them all and a failure can print both sides.
    std::wstring signature; // Name(params)
    std::wstring help;
};

// Expands the rows of one interface into single functions. DefInterspace, for example, becomes
// "DefInterspace([out, retval] long* Value)" in slot 4 and "DefInterspace([in] long)" in slot 5,
// both with id 2 and the same help string. An interface without rows gives an empty list.
std::vector<Function> ExpectedFunctions(const wchar_t* iface)
{
    std::vector<Function> out;
    for (const MemberRow& m : kMembers) {
        // One side is made a string so that the text is compared; two plain pointers would be
        // compared by address.
        if (std::wstring(m.iface) != iface)
            continue;
        const std::wstring name = m.name;
        if (m.kind == Kind::Method) {
            out.push_back({m.slot, m.id, INVOKE_FUNC, name + L"(" + m.what + L")", m.help});
            continue;
        }
        // An indexed get puts its index first: X of IKnots becomes "X([in] long i, [out, retval]
        // long* Value)". Without an index the list starts with the value.
        std::wstring params = m.index ? std::wstring(m.index) + L", " : std::wstring();
        params += L"[out, retval] " + std::wstring(m.what) + L"* Value";
        out.push_back({m.slot, m.id, INVOKE_PROPERTYGET, name + L"(" + params + L")", m.help});
        if (m.kind == Kind::GetPut)
            out.push_back({m.slot + 1, m.id, INVOKE_PROPERTYPUT, name + L"([in] " + m.what + L")", m.help});
    }
    return out;
}

// ---------------------------------------------------------------- reading

std::wstring GuidText(const GUID& g)
{
    // The text form has 38 characters with its braces and a terminator, so 40 is enough.
    // Hexadecimal digits come out in upper case, and the identifiers in the tables have to be
    // written the same way.
    wchar_t buf[40] = {};
    StringFromGUID2(g, buf, 40);
    return buf;
}

// Without an id this gives the name of the type itself; with one, the name of that member. The
// parts of the documentation that are not wanted are passed as null. A failed call is reported,
// but the caller still goes on.
std::wstring Name(ITypeInfo* ti, MEMBERID id = MEMBERID_NIL)
{
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, ti->GetDocumentation(id, &name, nullptr, nullptr, nullptr));
    return Take(name);
}

// Works as Name does, for the help string. The text is already converted through the ANSI code
// page when it arrives, which is why the tests that compare it check the code page first.
std::wstring Help(ITypeInfo* ti, MEMBERID id = MEMBERID_NIL)
{
    BSTR help = nullptr;
    EXPECT_EQ(S_OK, ti->GetDocumentation(id, nullptr, &help, nullptr, nullptr));
    return Take(help);
}

// Holds the attributes of a type for one scope and gives them back to the type info they came
// from, as the interface requires. The reference in ti keeps that type info alive until then.
struct Attr {
    ComPtr<ITypeInfo> ti;
    TYPEATTR* a = nullptr;
    // The ASSERT macros return from the function and cannot be used in a constructor. A failure
    // therefore leaves the pointer null, and the tests check it before they read through it.
    explicit Attr(ITypeInfo* t) : ti(t) { EXPECT_EQ(S_OK, ti->GetTypeAttr(&a)); }
    ~Attr()
    {
        if (a)
            ti->ReleaseTypeAttr(a);
    }
    // A copy would release the same attributes a second time.
    Attr(const Attr&) = delete;
    Attr& operator=(const Attr&) = delete;
};

// Writes a type the way the tables do. A pointer is unwrapped by recursion: IRegion** is a pointer
// to a pointer to a named type and comes out as the name with two asterisks added on the way back.
std::wstring TypeText(ITypeInfo* ti, const TYPEDESC& td)
{
    switch (td.vt) {
    case VT_PTR: return TypeText(ti, *td.lptdesc) + L"*";
    // A named type keeps its name and is not resolved further, so a string parameter reads
    // "tString" and not "BSTR". What the aliases stand for is checked by a test of its own. The
    // reference has meaning only within the type info it was read from, which is why ti is passed
    // down.
    case VT_USERDEFINED: {
        ComPtr<ITypeInfo> ref;
        if (FAILED(ti->GetRefTypeInfo(td.hreftype, &ref)))
            return L"<bad reference>";
        return Name(ref.Get());
    }
    case VT_I4: return L"long";
    case VT_R8: return L"double";
    case VT_BOOL: return L"VARIANT_BOOL";
    case VT_I1: return L"char";
    case VT_UI1: return L"unsigned char";
    case VT_BSTR: return L"BSTR";
    case VT_HRESULT: return L"HRESULT";
    // A type outside this list turns into its number, which matches no table row and shows up in
    // the failure text.
    default: return L"vt" + std::to_wstring(td.vt);
    }
}

// Names the direction bits in a fixed order, so that out together with retval gives "[out,
// retval]" as the tables spell it.
std::wstring FlagsText(USHORT f)
{
    std::wstring s;
    // Works on the local copy of the flags and clears each bit it has named. Whatever remains
    // afterwards is a bit without a word here.
    auto add = [&](USHORT bit, const wchar_t* word) {
        if (f & bit) {
            s += s.empty() ? L"[" : L", ";
            s += word;
            f &= ~bit;
        }
    };
    add(PARAMFLAG_FIN, L"in");
    add(PARAMFLAG_FOUT, L"out");
    add(PARAMFLAG_FRETVAL, L"retval");
    add(PARAMFLAG_FLCID, L"lcid");
    add(PARAMFLAG_FOPT, L"optional");
    add(PARAMFLAG_FHASDEFAULT, L"defaultvalue");
    if (f)
        s += (s.empty() ? L"[0x" : L", 0x") + std::to_wstring(f);
    return s.empty() ? s : s + L"]";
}

// The functions an interface declares itself, in table order. Parameter names
// come from GetNames, which answers for the first function of a dispatch id
// (the get of a property); a put is written without a name, as it is stored.
std::vector<Function> ActualFunctions(ITypeInfo* ti, int count)
{
    std::vector<Function> out;
    for (int i = 0; i < count; ++i) {
        FUNCDESC* fd = nullptr;
        if (FAILED(ti->GetFuncDesc(i, &fd))) {
            ADD_FAILURE() << "GetFuncDesc " << i;
            // A function that cannot be read is left out, so the ones behind it move up and are
            // then compared with the wrong rows. The failure reported here is the one to look at
            // first.
            continue;
        }
        // These four properties are the same for all functions and so have no column in the table.
        // They are checked here with EXPECT, because a function that returns a value cannot use
        // ASSERT.
        EXPECT_EQ(FUNC_PUREVIRTUAL, fd->funckind) << "function " << i;
        EXPECT_EQ(CC_STDCALL, fd->callconv) << "function " << i;
        EXPECT_EQ(L"HRESULT", TypeText(ti, fd->elemdescFunc.tdesc)) << "function " << i;
        EXPECT_EQ(0, fd->cParamsOpt) << "function " << i;

        BSTR names[16] = {};
        UINT got = 0;
        // The first name is that of the member and the parameters follow, so parameter p has
        // names[p + 1]. The longest list in the tables is DrawString with five parameters, which
        // takes six of the sixteen places.
        EXPECT_EQ(S_OK, ti->GetNames(fd->memid, names, 16, &got));
        std::wstring sig = got ? std::wstring(names[0]) : std::wstring(L"?");
        sig += L"(";
        for (int p = 0; p < fd->cParams; ++p) {
            const ELEMDESC& e = fd->lprgelemdescParam[p];
            if (p)
                sig += L", ";
            // A parameter without direction flags gives text that starts with a blank, which
            // matches no expected signature, so missing flags do not go unnoticed.
            sig += FlagsText(e.paramdesc.wParamFlags) + L" " + TypeText(ti, e.tdesc);
            if (fd->invkind != INVOKE_PROPERTYPUT && (UINT)p + 1 < got)
                sig += std::wstring(L" ") + names[p + 1];
        }
        sig += L")";
        // The strings belong to the caller. Only the first got entries were filled, and their text
        // has already been copied into the signature.
        for (UINT n = 0; n < got; ++n)
            SysFreeString(names[n]);

        // oVft is given in this process's pointer size, whatever the library's.
        out.push_back({fd->oVft / (int)sizeof(void*), fd->memid, fd->invkind, sig, Help(ti, fd->memid)});
        // Must come after the last use of fd, because the description and its parameter list
        // belong to the type info.
        ti->ReleaseFuncDesc(fd);
    }
    return out;
}

// One line for a failure message. The wide strings are converted to UTF-8 so that the Russian help
// texts can be printed next to the narrow text.
std::string Describe(const Function& f)
{
    return "slot " + std::to_string(f.slot) + " id " + std::to_string(f.id) + " invkind " + std::to_string(f.kind) +
           " " + Utf8(f.signature) + " \"" + Utf8(f.help) + "\"";
}

// ---------------------------------------------------------------- fixture

struct Library {
    // One build of the library to test: where it is, the system it must declare, and the word that
    // ends the test names.
    const wchar_t* path;
    SYSKIND syskind;
    const char* label;
};

// Lets the test framework print the parameter by its label; without it the message would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Library& l)
{
    return os << l.label;
}

// Runs each test once per library. The library is loaded anew for each test, and the parameter
// supplies what differs between the two builds.
class TypeLibrary : public ::testing::TestWithParam<Library> {
protected:
    void SetUp() override
    {
        // REGKIND_NONE loads the file without registering it, so a test run leaves the registry
        // alone. If loading fails, the assertion keeps the test body from running with a null
        // library.
        const HRESULT hr = LoadTypeLibEx(GetParam().path, REGKIND_NONE, &lib_);
        ASSERT_EQ(S_OK, hr) << "LoadTypeLibEx " << Utf8(GetParam().path);
    }

    // Pointer size of the library's own system.
    int LibraryPointerSize() const { return GetParam().syskind == SYS_WIN64 ? 8 : 4; }

    // Searches by exact name, so a test does not depend on the position of a type. If nothing
    // matches, a failure is recorded and null returned, and the callers stop at their own
    // assertion.
    ComPtr<ITypeInfo> Find(const wchar_t* name)
    {
        for (UINT i = 0; i < lib_->GetTypeInfoCount(); ++i) {
            ComPtr<ITypeInfo> ti;
            if (SUCCEEDED(lib_->GetTypeInfo(i, &ti)) && Name(ti.Get()) == name)
                return ti;
        }
        ADD_FAILURE() << "no type " << Utf8(name);
        return nullptr;
    }

    ComPtr<ITypeLib> lib_;
};

// ---------------------------------------------------------------- tests

TEST_P(TypeLibrary, LibraryAttributes)
{
    TLIBATTR* la = nullptr;
    // The attributes are read through the pointer right away, so a failure must end the test here.
    ASSERT_EQ(S_OK, lib_->GetLibAttr(&la));
    EXPECT_EQ(kLibId, GuidText(la->guid));
    EXPECT_EQ(1, la->wMajorVerNum);
    EXPECT_EQ(0, la->wMinorVerNum);
    EXPECT_EQ(0u, la->lcid);
    // Also catches the two library paths being given the wrong way round, since each build
    // declares its own system.
    EXPECT_EQ(GetParam().syskind, la->syskind);
    lib_->ReleaseTLibAttr(la);

    BSTR name = nullptr, help = nullptr, file = nullptr;
    // Index -1 asks for the documentation of the library itself and not of one of its types.
    ASSERT_EQ(S_OK, lib_->GetDocumentation(-1, &name, &help, nullptr, &file));
    EXPECT_EQ(L"RW_ServerLib", Take(name));
    EXPECT_EQ(L"RW_Server 1.0 Type Library", Take(help));
    EXPECT_EQ(L"", Take(file)) << "no help file";
}

// Order, names, kinds, identifiers, help strings, bases and slot counts of all
// descriptions, the published 15 first; nothing else (IUnknown and IDispatch
// come from stdole2).
TEST_P(TypeLibrary, TypeDescriptionsInOrder)
{
    ASSERT_EQ(1251u, GetACP()) << "help strings decode right only with code page 1251 (LC_ALL=ru_RU.UTF-8)";
    // The exact count makes an added type fail as well as a missing one. Being an assertion, it
    // also keeps the loop from asking for an index the library does not have.
    ASSERT_EQ(std::size(kTypes), lib_->GetTypeInfoCount());
    for (UINT i = 0; i < std::size(kTypes); ++i) {
        const TypeRow& row = kTypes[i];
        SCOPED_TRACE(Utf8(row.name));
        ComPtr<ITypeInfo> ti;
        ASSERT_EQ(S_OK, lib_->GetTypeInfo(i, &ti));
        Attr at(ti.Get());
        ASSERT_TRUE(at.a);
        EXPECT_EQ(row.name, Name(ti.Get()));
        EXPECT_EQ(row.kind, at.a->typekind);
        EXPECT_EQ(row.guid, GuidText(at.a->guid));
        EXPECT_EQ(row.help, Help(ti.Get())) << Utf8(Help(ti.Get()));

        if (row.kind == TKIND_INTERFACE || row.kind == TKIND_DISPATCH) {
            // Exactly one base, which makes index 0 below valid. The base is reached in two steps:
            // a reference number first, then the type info it stands for.
            ASSERT_EQ(1, at.a->cImplTypes);
            HREFTYPE href = 0;
            ComPtr<ITypeInfo> base;
            ASSERT_EQ(S_OK, ti->GetRefTypeOfImplType(0, &href));
            ASSERT_EQ(S_OK, ti->GetRefTypeInfo(href, &base));
            EXPECT_EQ(row.base, Name(base.Get()));
        }
        if (row.kind == TKIND_INTERFACE) {
            // Plain vtable interfaces: neither dual nor oleautomation.
            EXPECT_EQ(0, at.a->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE))
                << "flags 0x" << std::hex << at.a->wTypeFlags;
            // cbSizeVft is stored in the library's pointer size.
            EXPECT_EQ(row.slots * LibraryPointerSize(), at.a->cbSizeVft);
        }
        if (row.kind == TKIND_DISPATCH) {
            // Dual: the interface half is marked dual and oleautomation, its
            // table IDispatch's seven slots and the members after them.
            HREFTYPE href = 0;
            ComPtr<ITypeInfo> half;
            // For a dual interface, index -1 leads from the dispatch description to its other
            // half, the one with the virtual table.
            ASSERT_EQ(S_OK, ti->GetRefTypeOfImplType(-1, &href));
            ASSERT_EQ(S_OK, ti->GetRefTypeInfo(href, &half));
            Attr halfAttr(half.Get());
            ASSERT_TRUE(halfAttr.a);
            EXPECT_EQ(TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION,
                      halfAttr.a->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION));
            EXPECT_EQ(row.slots * LibraryPointerSize(), halfAttr.a->cbSizeVft);
        }
        if (row.kind == TKIND_ENUM) {
            EXPECT_EQ(4u, at.a->cbSizeInstance) << "32-bit enumeration";
        }
    }
}

// Slot, dispatch id, kind, parameters with their directions and names, and
// help string of every member, per interface.
TEST_P(TypeLibrary, InterfaceMembers)
{
    ASSERT_EQ(1251u, GetACP()) << "help strings decode right only with code page 1251 (LC_ALL=ru_RU.UTF-8)";
    for (const TypeRow& row : kTypes) {
        // Only plain interfaces have rows in kMembers. For the dispatch types, the slot count in
        // the test above is what is compared.
        if (row.kind != TKIND_INTERFACE)
            continue;
        SCOPED_TRACE(Utf8(row.name));
        ComPtr<ITypeInfo> ti = Find(row.name);
        ASSERT_TRUE(ti);
        Attr at(ti.Get());
        ASSERT_TRUE(at.a);
        const std::vector<Function> expected = ExpectedFunctions(row.name);
        // cFuncs counts only what the interface declares itself. ITextByLine therefore yields two
        // functions, the get and put of DirAngle, and not the 28 it inherits.
        const std::vector<Function> actual = ActualFunctions(ti.Get(), at.a->cFuncs);
        EXPECT_EQ(expected.size(), actual.size());
        // Stops at the shorter list, so a differing count is reported once and the common part is
        // still compared. The pairs are made by position: one extra function in the middle makes
        // all later pairs differ too.
        for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
            const Function& e = expected[i];
            const Function& a = actual[i];
            const bool same =
                e.slot == a.slot && e.id == a.id && e.kind == a.kind && e.signature == a.signature && e.help == a.help;
            EXPECT_TRUE(same) << "\n  expected " << Describe(e) << "\n  actual   " << Describe(a);
        }
    }
}

TEST_P(TypeLibrary, EnumerationMembers)
{
    for (const EnumRow& row : kEnums) {
        SCOPED_TRACE(Utf8(row.type));
        ComPtr<ITypeInfo> ti = Find(row.type);
        ASSERT_TRUE(ti);
        Attr at(ti.Get());
        ASSERT_TRUE(at.a);
        // The loop below uses the same index for the row and the library, so the counts must agree
        // before it starts.
        ASSERT_EQ(row.members.size(), (size_t)at.a->cVars);
        for (UINT i = 0; i < at.a->cVars; ++i) {
            VARDESC* vd = nullptr;
            ASSERT_EQ(S_OK, ti->GetVarDesc(i, &vd));
            EXPECT_EQ(VAR_CONST, vd->varkind);
            VARIANT v;
            VariantInit(&v);
            // Converts the stored constant to a 32-bit integer, so the comparison does not depend
            // on the integer type in which the library keeps it. The result holds no memory and
            // needs no clearing.
            EXPECT_EQ(S_OK, VariantChangeType(&v, vd->lpvarValue, 0, VT_I4));
            EXPECT_EQ(row.members[i].first, Name(ti.Get(), vd->memid));
            EXPECT_EQ(row.members[i].second, V_I4(&v)) << Utf8(row.members[i].first);
            ti->ReleaseVarDesc(vd);
        }
    }
}

TEST_P(TypeLibrary, AliasesStandFor)
{
    // These are the types clients actually pass, and they differ from the help strings: tString is
    // described as a char pointer but stands for a BSTR, and tHDC for a long.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"tHDC", L"long"}, {L"tString", L"BSTR"}};
    for (const auto& c : cases) {
        ComPtr<ITypeInfo> ti = Find(c.first);
        ASSERT_TRUE(ti);
        Attr at(ti.Get());
        ASSERT_TRUE(at.a);
        EXPECT_EQ(c.second, TypeText(ti.Get(), at.a->tdescAlias)) << Utf8(c.first);
    }
}

// The order and the flags both count: the first entry carries the default flag, which decides the
// interface a client gets when it names only the class.
TEST_P(TypeLibrary, CoclassListsDispatchInterfaceFirstThenTextByLine)
{
    ComPtr<ITypeInfo> ti = Find(L"RunewayServer");
    ASSERT_TRUE(ti);
    Attr at(ti.Get());
    ASSERT_TRUE(at.a);
    // The flag says that clients may create the class themselves.
    EXPECT_TRUE(at.a->wTypeFlags & TYPEFLAG_FCANCREATE);
    const std::pair<const wchar_t*, INT> expected[] = {{L"IRunewayServer", IMPLTYPEFLAG_FDEFAULT}, {L"ITextByLine", 0}};
    // Equal counts make it valid to use i for both the expected list and the library.
    ASSERT_EQ((int)std::size(expected), at.a->cImplTypes);
    for (int i = 0; i < at.a->cImplTypes; ++i) {
        HREFTYPE href = 0;
        ComPtr<ITypeInfo> impl;
        // Starts from a value that neither expected entry has. The flags are compared whole, so an
        // additional one, such as that of an event source, would fail as well.
        INT flags = -1;
        ASSERT_EQ(S_OK, ti->GetRefTypeOfImplType(i, &href));
        ASSERT_EQ(S_OK, ti->GetRefTypeInfo(href, &impl));
        ASSERT_EQ(S_OK, ti->GetImplTypeFlags(i, &flags));
        EXPECT_EQ(expected[i].first, Name(impl.Get()));
        EXPECT_EQ(expected[i].second, flags) << Utf8(expected[i].first);
    }
}

// Each scriptable class is creatable and offers its dual interface as default.
TEST_P(TypeLibrary, ScriptableCoclassesOfferTheirDualInterface)
{
    const std::pair<const wchar_t*, const wchar_t*> classes[] = {{L"RunewayPath", L"IRunewayPath"},
                                                                 {L"RunewayLayout", L"IRunewayLayout"},
                                                                 {L"RunewayPicture", L"IRunewayPicture"}};
    for (const auto& c : classes) {
        SCOPED_TRACE(Utf8(c.first));
        ComPtr<ITypeInfo> ti = Find(c.first);
        ASSERT_TRUE(ti);
        Attr at(ti.Get());
        ASSERT_TRUE(at.a);
        EXPECT_TRUE(at.a->wTypeFlags & TYPEFLAG_FCANCREATE);
        // One interface and no more, so index 0 below is the whole list.
        ASSERT_EQ(1, at.a->cImplTypes);
        HREFTYPE href = 0;
        ComPtr<ITypeInfo> impl;
        INT flags = -1;
        ASSERT_EQ(S_OK, ti->GetRefTypeOfImplType(0, &href));
        ASSERT_EQ(S_OK, ti->GetRefTypeInfo(href, &impl));
        ASSERT_EQ(S_OK, ti->GetImplTypeFlags(0, &flags));
        EXPECT_EQ(c.second, Name(impl.Get()));
        EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT, flags);
    }
}

// Dual: a dispatch description whose interface half derives from IDispatch,
// is marked dual and oleautomation, and adds nothing to IDispatch's seven slots.
TEST_P(TypeLibrary, RunewayServerInterfaceIsDualWithoutMembers)
{
    ComPtr<ITypeInfo> disp = Find(L"IRunewayServer");
    ASSERT_TRUE(disp);
    {
        // The inner block gives the attributes back early and leaves the name free for those of
        // the interface half.
        Attr at(disp.Get());
        ASSERT_TRUE(at.a);
        EXPECT_EQ(TKIND_DISPATCH, at.a->typekind);
        EXPECT_TRUE(at.a->wTypeFlags & TYPEFLAG_FDUAL);
        EXPECT_TRUE(at.a->wTypeFlags & TYPEFLAG_FDISPATCHABLE);
        EXPECT_EQ(0, at.a->cVars);
    }
    HREFTYPE href = 0;
    ComPtr<ITypeInfo> iface;
    // The same step through index -1 as in the type table test, from the dispatch half to the
    // virtual table half.
    ASSERT_EQ(S_OK, disp->GetRefTypeOfImplType(-1, &href));
    ASSERT_EQ(S_OK, disp->GetRefTypeInfo(href, &iface));
    Attr at(iface.Get());
    ASSERT_TRUE(at.a);
    EXPECT_EQ(TKIND_INTERFACE, at.a->typekind);
    EXPECT_EQ(TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION, at.a->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION))
        << "flags 0x" << std::hex << at.a->wTypeFlags;
    EXPECT_EQ(0, at.a->cFuncs);
    // Three slots of IUnknown and four of IDispatch: 56 bytes in the 64-bit library, 28 in the
    // 32-bit one. Together with the function count of zero this shows that nothing was added.
    EXPECT_EQ(7 * LibraryPointerSize(), at.a->cbSizeVft);
    ASSERT_EQ(1, at.a->cImplTypes);
    ComPtr<ITypeInfo> base;
    // The base is read from the interface half here; the type table test reads it from the
    // dispatch half.
    ASSERT_EQ(S_OK, iface->GetRefTypeOfImplType(0, &href));
    ASSERT_EQ(S_OK, iface->GetRefTypeInfo(href, &base));
    EXPECT_EQ(L"IDispatch", Name(base.Get()));
}

// The empty wide literal in front of each path macro makes the joined literal wide. The labels
// become the ends of the test names, where the framework accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Builds, TypeLibrary,
                         ::testing::Values(Library{L"" RW_TLB64_PATH, SYS_WIN64, "win64"},
                                           Library{L"" RW_TLB32_PATH, SYS_WIN32, "win32"}),
                         [](const ::testing::TestParamInfo<Library>& info) { return std::string(info.param.label); });

// The module's other resources: where the type library and the registration
// script live, the module name and the version block installers read.
class ModuleResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as data, the module runs no code and none of its imports are resolved, which is
        // enough for reading resources.
        module_ = LoadLibraryExW(L"" RW_MODULE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module_) << "LoadLibraryEx " << GetLastError();
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has failed, when there is no handle to free.
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(ModuleResources, TypeLibraryAndScriptUnderTheirLanguages)
{
    struct Case {
        const wchar_t* type;
        int id;
        // The language is part of what identifies a resource, next to type and number. US English
        // is 0x0409 and Russian 0x0419, which a failure message prints as 1033 and 1049.
        WORD lang;
    };
    const Case cases[] = {
        {L"TYPELIB", 1, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
        {L"REGISTRY", 101, MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FindResourceExW(module_, c.type, MAKEINTRESOURCEW(c.id), c.lang))
            << Utf8(c.type) << " " << c.id << " language " << c.lang;
    }
}

TEST_F(ModuleResources, StringTableNamesTheServer)
{
    wchar_t text[64] = {};
    // The call returns the number of characters copied and 0 if the string does not exist. The
    // buffer size of 64 includes the terminator.
    ASSERT_GT(LoadStringW(module_, 100, text, 64), 0);
    EXPECT_STREQ(L"RW_Server", text);
}

TEST_F(ModuleResources, VersionBlock)
{
    // A size of 0 means that the file has no version block. The assertion stops the test before an
    // empty buffer is handed on.
    const DWORD size = GetFileVersionInfoSizeW(L"" RW_MODULE_PATH, nullptr);
    ASSERT_GT(size, 0u);
    // The pointers that the queries below return lead into this buffer. They are not freed one by
    // one, and the buffer has to outlive them.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(L"" RW_MODULE_PATH, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", (void**)&fixed, &len));
    // Major and minor in the high and low words of MS, then patch and tweak in LS.
    constexpr DWORD ms = (RW_FILE_VERSION_MAJOR << 16) | RW_FILE_VERSION_MINOR;
    constexpr DWORD ls = (RW_FILE_VERSION_PATCH << 16) | RW_FILE_VERSION_TWEAK;
    EXPECT_EQ(ms, fixed->dwFileVersionMS);
    EXPECT_EQ(ls, fixed->dwFileVersionLS);
    EXPECT_EQ(ms, fixed->dwProductVersionMS);
    EXPECT_EQ(ls, fixed->dwProductVersionLS);
    EXPECT_EQ((DWORD)VOS__WINDOWS32, fixed->dwFileOS);
    EXPECT_EQ((DWORD)VFT_DLL, fixed->dwFileType);

    // The layout of a translation entry: two 16-bit words, language first. Only the first entry is
    // used.
    struct Translation {
        WORD lang, codepage;
    }* tr = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", (void**)&tr, &len));
    // Makes sure that one whole entry is there before its two words are read.
    ASSERT_GE(len, sizeof(Translation));
    wchar_t prefix[64];
    // The strings are stored under a name made of language and code page, four hexadecimal digits
    // each. Language 0x0419 with code page 1251, for example, would give
    // "\StringFileInfo\041904e3\". Taking both from the block keeps the test from fixing the
    // language itself.
    swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", tr->lang, tr->codepage);

    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"FileDescription", L"Runeway Server Module"},
        {L"FileVersion", L"" RW_FILE_VERSION_TEXT},
        {L"ProductVersion", L"" RW_FILE_VERSION_TEXT},
        {L"InternalName", L"RW_Server"},
        {L"OriginalFilename", L"RW_Server.DLL"},
        {L"ProductName", L"RW_Server Module"},
        {L"OLESelfRegister", L""},
    };
    for (const auto& v : values) {
        wchar_t* text = nullptr;
        len = 0;
        const std::wstring key = std::wstring(prefix) + v.first;
        EXPECT_TRUE(VerQueryValueW(block.data(), key.c_str(), (void**)&text, &len)) << Utf8(v.first) << " missing";
        EXPECT_EQ(std::wstring(v.second), text ? std::wstring(text) : std::wstring(L"<none>")) << Utf8(v.first);
    }
}

} // namespace
