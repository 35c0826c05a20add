{ rwlib100 for Free Pascal and Delphi: the flat API of include/rwlib100.h.

  Every export with its calling convention (stdcall), bound by the name the
  DLL exports: the decorated stdcall name on 32-bit Windows
  (_RunewayByLine@48, ...), the plain name on 64-bit. Records are laid out as
  the C header lays them (C alignment: doubles on 8 bytes); a test compares
  SizeOf and every field offset with the C compiler's.

  Results, options and contracts are the C header's: read it for what each
  call does. A new export is one declaration below, its decorated name taken
  from the DLL's module-definition file.
  The classes that own paths and layouts are in rwlib100objects.pas. }
unit rwlib100;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$PACKRECORDS C}
{$ELSE}
  {$ALIGN 8}
{$ENDIF}
{$MINENUMSIZE 4}

{ 32-bit Windows binds the decorated names; 64-bit, one calling convention, the plain ones. }
{$IFDEF WIN32}
  {$DEFINE RW_DECORATED}
{$ENDIF}

interface

uses
  Windows;

const
  RwDll = 'rwlib100.dll';

  { Orientation of each character. }
  CO_DIR_VERT = 0;
  CO_DIR_ORT = 1;
  { Where the string lies relative to its start position. }
  TXT_AL_LEFT = 0;
  TXT_AL_CENTER = 1;
  TXT_AL_RIGHT = 2;
  { Which line of the character cell lies on the path. }
  CH_AL_TOP = 0;
  CH_AL_CENTER = 1;
  CH_AL_BOTTOM = 2;
  CH_AL_BASELINE = 3;

  { Results of the drawing calls. }
  RW_RESULT_DRAWN = 0;
  RW_RESULT_BASE_REFUSED = 1;
  RW_RESULT_NOT_DRAWN = 2;
  RW_RESULT_KNOTS_REFUSED = 3;
  RW_RESULT_NULL_HANDLER = 4;
  { Results of the path and layout calls. }
  RW_RESULT_OK = 0;
  RW_RESULT_INVALID_ARG = 5;
  RW_RESULT_NOT_FINITE = 6;
  RW_RESULT_OUT_OF_RANGE = 7;
  RW_RESULT_NO_CURRENT_POINT = 8;
  RW_RESULT_SYNTAX = 9;
  RW_RESULT_NO_MEMORY = 10;
  RW_RESULT_EMPTY_PATH = 11;
  RW_RESULT_MORE_DATA = 12;
  RW_RESULT_DC_MISMATCH = 13;
  RW_RESULT_PLATFORM_FAILED = 14;
  RW_RESULT_OVERFLOW = 15;
  RW_RESULT_BEND_LIMIT = 16;

  { Base direction of a layout's text. }
  RW_DIR_AUTO = 0;
  RW_DIR_LTR = 1;
  RW_DIR_RTL = 2;
  { Keep upright. }
  RW_UPRIGHT_NEVER = 0;
  RW_UPRIGHT_KEEP = 1;
  { Side of the path an offset text lies on. }
  RW_SIDE_LEFT = 0;
  RW_SIDE_RIGHT = 1;
  RW_SIDE_ABOVE = 2; { above the text as it reads }
  RW_SIDE_BELOW = 3;
  { When the text does not fit its path. }
  RW_OVERFLOW_NONE = 0;
  RW_OVERFLOW_EXTEND = 1;
  RW_OVERFLOW_DROP = 2;
  RW_OVERFLOW_REFUSE = 3;
  { How overflow judges a fit and drops (overflowFlags: any sum). }
  RW_OVERFLOW_FLAG_WHOLE_CELLS = 1;
  RW_OVERFLOW_FLAG_WORDS = 2;
  RW_OVERFLOW_FLAG_ELLIPSIS = 4;
  RW_OVERFLOW_FLAGS_LABEL = 7;
  { What startOffset counts. }
  RW_START_UNITS = 0;
  RW_START_SUBPATH_FRACTION = 1;
  RW_START_PATH_FRACTION = 2;
  { Fitting the text to a length. }
  RW_FIT_NONE = 0;
  RW_FIT_SPACING = 1;
  RW_FIT_SPACING_GLYPHS = 2;
  RW_FIT_SHRINK = 3;
  RW_FIT_GLYPH_SCALE_MIN = 0.5;
  RW_FIT_GLYPH_SCALE_MAX = 2.0;
  { The widest halo RunewayLayoutDrawHalo draws, logical units. }
  RW_HALO_MAX_WIDTH = 16384.0;
  { What RunewayLayoutRegion covers. }
  RW_REGION_CELLS = 0;
  RW_REGION_OUTLINES = 1;
  { How RunewayPathFill fills. }
  RW_FILL_DC_MODE = 0;
  RW_FILL_ALTERNATE = 1;
  RW_FILL_WINDING = 2;

  { Sizes of the records' earlier versions. }
  RW_LAYOUT_OPTIONS_SIZE_V1 = 56;
  RW_LAYOUT_OPTIONS_SIZE_V2 = 80;
  RW_LAYOUT_OPTIONS_SIZE_V3 = 120;
  RW_LAYOUT_INFO_SIZE_V1 = 16;
  RW_LAYOUT_INFO_SIZE_V2 = 48;

type
  { Opaque objects of the library. }
  PRwPath = type Pointer;
  PRwLayout = type Pointer;
  PHRgn = ^HRGN;
  PInt32 = ^Int32;

  { Receives every failure of the drawing calls: a printf-style format and
    its arguments, which a Pascal handler cannot read portably (cdecl: the
    caller removes them). }
  TRwErrorHandler = procedure(Format: PAnsiChar); cdecl;

  TRwKnot = record
    x: Int32;
    y: Int32;
  end;
  PRwKnot = ^TRwKnot;

  TRwPointD = record
    x: Double;
    y: Double;
  end;

  TRwBounds = record
    left: Double;
    top: Double;
    right: Double;
    bottom: Double;
  end;

  TRwPathSample = record
    x: Double;
    y: Double;
    angle: Double;
    tx: Double;
    ty: Double;
    nx: Double;
    ny: Double;
  end;

  TRwLayoutOptions = record
    size: UInt32;
    startOffset: Double;
    textAlign: Int32;
    charAlign: Int32;
    orientation: Int32;
    rotation: Double;
    letterSpacing: Double;
    direction: Int32;
    keepUpright: Int32;
    previouslyFlipped: Int32;
    offset: Double;
    side: Int32;
    overflow: Int32;
    fit: Int32;
    fitLength: Double;
    bendLimit: Double;
    rangeStart: Double;
    rangeEnd: Double;
    overflowFlags: Int32;
    startUnit: Int32;
    startSubpath: Int32;
  end;
  PRwLayoutOptions = ^TRwLayoutOptions;

  TRwLayoutInfo = record
    size: UInt32;
    placedCount: Int32;
    flipped: Int32;
    overflow: Int32;
    glyphScale: Double;
    fitSpacing: Double;
    anchor: Double;
    largestBend: Double;
    width: Double;
    curveLength: Double;
  end;
  PRwLayoutInfo = ^TRwLayoutInfo;

  TRwCluster = record
    textStart: Int32;
    textLength: Int32;
    glyphStart: Int32;
    glyphCount: Int32;
    placed: Int32;
    rtl: Int32;
    origin: TRwPointD;
    angle: Double;
    advance: Double;
    distance: Double;
    cell: array[0..3] of TRwPointD;
  end;
  PRwCluster = ^TRwCluster;

{ The drawing calls (ANSI and UTF-16). }
function RunewayByLine(dc: HDC; X, Y: Int32; dirAngle: Double; interspace, textAlign, charAlign, orientation: Int32;
  region: PHRgn; str: PAnsiChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByLine@48' {$ENDIF};
function RunewayByCircle(dc: HDC; centerX, centerY: Int32; radius, startAngle: Double; direct, interspace, textAlign,
  charAlign, orientation: Int32; region: PHRgn; str: PAnsiChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByCircle@60' {$ENDIF};
function RunewayByCurve(dc: HDC; count: Int32; knots: PRwKnot; indexBP, polyOrder, interspace, textAlign, charAlign,
  orientation: Int32; region: PHRgn; str: PAnsiChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByCurve@48' {$ENDIF};
function RunewayByLineW(dc: HDC; X, Y: Int32; dirAngle: Double; interspace, textAlign, charAlign, orientation: Int32;
  region: PHRgn; str: PWideChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByLineW@48' {$ENDIF};
function RunewayByCircleW(dc: HDC; centerX, centerY: Int32; radius, startAngle: Double; direct, interspace, textAlign,
  charAlign, orientation: Int32; region: PHRgn; str: PWideChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByCircleW@60' {$ENDIF};
function RunewayByCurveW(dc: HDC; count: Int32; knots: PRwKnot; indexBP, polyOrder, interspace, textAlign, charAlign,
  orientation: Int32; region: PHRgn; str: PWideChar; len: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayByCurveW@48' {$ENDIF};

{ Paths. }
function RunewayPathCreate(out path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathCreate@4' {$ENDIF};
function RunewayPathFree(path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathFree@4' {$ENDIF};
function RunewayPathMoveTo(path: PRwPath; x, y: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathMoveTo@20' {$ENDIF};
function RunewayPathLineTo(path: PRwPath; x, y: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathLineTo@20' {$ENDIF};
function RunewayPathQuadTo(path: PRwPath; x1, y1, x, y: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathQuadTo@36' {$ENDIF};
function RunewayPathCubicTo(path: PRwPath; x1, y1, x2, y2, x, y: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathCubicTo@52' {$ENDIF};
function RunewayPathArcTo(path: PRwPath; rx, ry, rotation: Double; largeArc, sweep: Int32; x, y: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathArcTo@52' {$ENDIF};
function RunewayPathClose(path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathClose@4' {$ENDIF};
function RunewayPathSetTolerance(path: PRwPath; tolerance: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathSetTolerance@12' {$ENDIF};
function RunewayPathFromSvg(data: PWideChar; len: Int32; out path: PRwPath; errorOffset: PInt32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathFromSvg@16' {$ENDIF};
function RunewayPathFromDC(dc: HDC; out path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathFromDC@8' {$ENDIF};
function RunewayPathFromKnots(count: Int32; knots: PRwKnot; polyOrder: Int32; out path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathFromKnots@16' {$ENDIF};
function RunewayPathLength(path: PRwPath; out length: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathLength@8' {$ENDIF};
function RunewayPathBounds(path: PRwPath; out bounds: TRwBounds): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathBounds@8' {$ENDIF};
function RunewayPathIsClosed(path: PRwPath; out closed: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathIsClosed@8' {$ENDIF};
function RunewayPathSampleAt(path: PRwPath; distance: Double; out sample: TRwPathSample): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathSampleAt@16' {$ENDIF};
function RunewayPathAngleAt(path: PRwPath; distance: Double; out degrees: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathAngleAt@16' {$ENDIF};
function RunewayPathStroke(path: PRwPath; dc: HDC; dx, dy: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathStroke@24' {$ENDIF};
function RunewayPathFill(path: PRwPath; dc: HDC; dx, dy: Double; fillMode: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathFill@28' {$ENDIF};
function RunewayPathToSvg(path: PRwPath; data: PWideChar; capacity: Int32; out needed: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayPathToSvg@16' {$ENDIF};

{ Layouts. }
function RunewayLayoutCreate(dc: HDC; path: PRwPath; text: PWideChar; len: Int32; options: PRwLayoutOptions;
  out layout: PRwLayout): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutCreate@24' {$ENDIF};
function RunewayLayoutCreateEx(dc: HDC; path: PRwPath; text: PWideChar; len: Int32; options: PRwLayoutOptions;
  out layout: PRwLayout; info: PRwLayoutInfo): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutCreateEx@28' {$ENDIF};
function RunewayLayoutOptionsInit(options: PRwLayoutOptions; size: UInt32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutOptionsInit@8' {$ENDIF};
function RunewayLayoutClusterCenter(layout: PRwLayout; cluster: Int32; out center: TRwPointD): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutClusterCenter@12' {$ENDIF};
function RunewayLayoutFree(layout: PRwLayout): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutFree@4' {$ENDIF};
function RunewayLayoutClusterCount(layout: PRwLayout; out count: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutClusterCount@8' {$ENDIF};
function RunewayLayoutClusters(layout: PRwLayout; clusters: PRwCluster; capacity: Int32; out needed: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutClusters@16' {$ENDIF};
function RunewayLayoutGlyphs(layout: PRwLayout; glyphs: PWord; capacity: Int32; out needed: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutGlyphs@16' {$ENDIF};
function RunewayLayoutInfo(layout: PRwLayout; var info: TRwLayoutInfo): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutInfo@8' {$ENDIF};
function RunewayLayoutWidth(layout: PRwLayout; out width: Double): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutWidth@8' {$ENDIF};
function RunewayLayoutHitTest(layout: PRwLayout; x, y: Double; out cluster: Int32): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutHitTest@24' {$ENDIF};
function RunewayLayoutBounds(layout: PRwLayout; out bounds: TRwBounds): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutBounds@8' {$ENDIF};
function RunewayLayoutDraw(layout: PRwLayout; dc: HDC; dx, dy: Double; color: COLORREF): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutDraw@28' {$ENDIF};
function RunewayLayoutRegion(layout: PRwLayout; dc: HDC; dx, dy: Double; flags: Int32; region: PHRgn): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutRegion@32' {$ENDIF};
{ Only the halo: every point within width of the ink, in color (CLR_INVALID:
  the background colour of dc). Draw every halo first, then the texts. }
function RunewayLayoutDrawHalo(layout: PRwLayout; dc: HDC; dx, dy, width: Double; color: COLORREF): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutDrawHalo@36' {$ENDIF};
{ A new path of the placed glyphs' outlines, logical units; the caller frees it. }
function RunewayLayoutOutlines(layout: PRwLayout; dx, dy: Double; out path: PRwPath): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayLayoutOutlines@24' {$ENDIF};

{ The library. }
function RunewayAPIVersion: PAnsiChar;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_RunewayAPIVersion@0' {$ENDIF};
function SetErrorHandler(handler: TRwErrorHandler): Int32;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_SetErrorHandler@4' {$ENDIF};
{ A starting text object (ITextByTrace) without registration; the caller owns the reference. }
function GetServer(out server: IUnknown): HRESULT;
  stdcall; external RwDll {$IFDEF RW_DECORATED} name '_GetServer@4' {$ENDIF};

{ Options with their size set and the documented defaults (RunewayLayoutOptionsInit). }
function RwLayoutOptions: TRwLayoutOptions;

implementation

function RwLayoutOptions: TRwLayoutOptions;
begin
  FillChar(Result, SizeOf(Result), 0);
  RunewayLayoutOptionsInit(@Result, SizeOf(Result));
end;

end.
