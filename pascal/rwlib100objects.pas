{ rwlib100 for Free Pascal and Delphi: classes over the flat path and layout
  calls of rwlib100.pas. Each object frees what it owns in its destructor;
  every failure raises ERwError carrying the result code (and, for SVG path
  data, the offset of the bad token). }
unit rwlib100objects;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$H+}
{$ENDIF}

interface

uses
  Windows, SysUtils, rwlib100;

type
  ERwError = class(Exception)
  private
    FCode: Int32;
    FOffset: Int32;
  public
    constructor CreateCode(ACode: Int32; AOffset: Int32 = -1);
    property Code: Int32 read FCode;
    { Where SVG path data failed to parse; -1 otherwise. }
    property Offset: Int32 read FOffset;
  end;

  TRwClusters = array of TRwCluster;
  TRwGlyphs = array of Word;

  { A path measured once, on the first query after a change. }
  TRwPath = class
  private
    FHandle: PRwPath;
  public
    constructor Create;
    constructor CreateFromSvg(const Data: UnicodeString);
    constructor CreateFromKnots(const Knots: array of TRwKnot; PolyOrder: Int32);
    constructor CreateFromDC(DC: HDC);
    destructor Destroy; override;
    procedure MoveTo(X, Y: Double);
    procedure LineTo(X, Y: Double);
    procedure QuadTo(X1, Y1, X, Y: Double);
    procedure CubicTo(X1, Y1, X2, Y2, X, Y: Double);
    procedure ArcTo(RX, RY, Rotation: Double; LargeArc, Sweep: Boolean; X, Y: Double);
    procedure Close;
    procedure SetTolerance(Tolerance: Double);
    function Length: Double;
    function Bounds: TRwBounds;
    function IsClosed: Boolean;
    function SampleAt(Distance: Double): TRwPathSample;
    property Handle: PRwPath read FHandle;
  end;

  { A text shaped once and laid along a path; it does not need the path afterwards. }
  TRwLayout = class
  private
    FHandle: PRwLayout;
  public
    constructor Create(DC: HDC; Path: TRwPath; const Text: UnicodeString); overload;
    constructor Create(DC: HDC; Path: TRwPath; const Text: UnicodeString; const Options: TRwLayoutOptions); overload;
    destructor Destroy; override;
    function ClusterCount: Int32;
    function Clusters: TRwClusters;
    function Glyphs: TRwGlyphs;
    function Info: TRwLayoutInfo;
    function Width: Double;
    { The cluster whose turned cell holds (X, Y), or -1. }
    function HitTest(X, Y: Double): Int32;
    function Bounds: TRwBounds;
    { In Color (CLR_INVALID: the text colour of DC), moved by (DX, DY). }
    procedure Draw(DC: HDC; DX, DY: Double; Color: COLORREF = CLR_INVALID);
    { Only the halo, Width round the ink, in Color (CLR_INVALID: the background
      colour of DC); draw every halo first, then the texts. }
    procedure DrawHalo(DC: HDC; DX, DY, Width: Double; Color: COLORREF = CLR_INVALID);
    { The region covered on DC, in its device units; the caller deletes it. }
    function Region(DC: HDC; DX, DY: Double; Flags: Int32 = RW_REGION_CELLS): HRGN;
    property Handle: PRwLayout read FHandle;
  end;

{ What a result code means, in a few words. }
function RwResultMessage(Code: Int32): string;
{ Raises ERwError unless Code is RW_RESULT_OK. }
procedure RwCheck(Code: Int32; Offset: Int32 = -1);

implementation

function RwResultMessage(Code: Int32): string;
begin
  case Code of
    RW_RESULT_OK: Result := 'done';
    RW_RESULT_INVALID_ARG: Result := 'invalid argument';
    RW_RESULT_NOT_FINITE: Result := 'a value is not finite';
    RW_RESULT_OUT_OF_RANGE: Result := 'a value is out of range';
    RW_RESULT_NO_CURRENT_POINT: Result := 'no current point';
    RW_RESULT_SYNTAX: Result := 'SVG path data does not parse';
    RW_RESULT_NO_MEMORY: Result := 'out of memory';
    RW_RESULT_EMPTY_PATH: Result := 'the path is empty';
    RW_RESULT_MORE_DATA: Result := 'the array is too small';
    RW_RESULT_DC_MISMATCH: Result := 'the device context differs from the layout''s';
    RW_RESULT_PLATFORM_FAILED: Result := 'the platform failed';
    RW_RESULT_OVERFLOW: Result := 'the text does not fit its path';
    RW_RESULT_BEND_LIMIT: Result := 'the path bends more than the bend limit';
  else
    Result := 'result ' + IntToStr(Code);
  end;
end;

constructor ERwError.CreateCode(ACode: Int32; AOffset: Int32);
begin
  if AOffset >= 0 then
    inherited CreateFmt('%s at offset %d', [RwResultMessage(ACode), AOffset])
  else
    inherited Create(RwResultMessage(ACode));
  FCode := ACode;
  FOffset := AOffset;
end;

procedure RwCheck(Code: Int32; Offset: Int32);
begin
  if Code <> RW_RESULT_OK then
    raise ERwError.CreateCode(Code, Offset);
end;

{ TRwPath }

constructor TRwPath.Create;
begin
  inherited Create;
  RwCheck(RunewayPathCreate(FHandle));
end;

constructor TRwPath.CreateFromSvg(const Data: UnicodeString);
var
  Offset: Int32;
begin
  inherited Create;
  Offset := -1;
  RwCheck(RunewayPathFromSvg(PWideChar(Data), System.Length(Data), FHandle, @Offset), Offset);
end;

constructor TRwPath.CreateFromKnots(const Knots: array of TRwKnot; PolyOrder: Int32);
begin
  inherited Create;
  if System.Length(Knots) = 0 then
    RwCheck(RW_RESULT_INVALID_ARG);
  RwCheck(RunewayPathFromKnots(System.Length(Knots), @Knots[0], PolyOrder, FHandle));
end;

constructor TRwPath.CreateFromDC(DC: HDC);
begin
  inherited Create;
  RwCheck(RunewayPathFromDC(DC, FHandle));
end;

{ Also reached when a constructor raised: the handle is then nil, which the library accepts. }
destructor TRwPath.Destroy;
begin
  RunewayPathFree(FHandle);
  FHandle := nil;
  inherited;
end;

procedure TRwPath.MoveTo(X, Y: Double);
begin
  RwCheck(RunewayPathMoveTo(FHandle, X, Y));
end;

procedure TRwPath.LineTo(X, Y: Double);
begin
  RwCheck(RunewayPathLineTo(FHandle, X, Y));
end;

procedure TRwPath.QuadTo(X1, Y1, X, Y: Double);
begin
  RwCheck(RunewayPathQuadTo(FHandle, X1, Y1, X, Y));
end;

procedure TRwPath.CubicTo(X1, Y1, X2, Y2, X, Y: Double);
begin
  RwCheck(RunewayPathCubicTo(FHandle, X1, Y1, X2, Y2, X, Y));
end;

procedure TRwPath.ArcTo(RX, RY, Rotation: Double; LargeArc, Sweep: Boolean; X, Y: Double);
begin
  RwCheck(RunewayPathArcTo(FHandle, RX, RY, Rotation, Ord(LargeArc), Ord(Sweep), X, Y));
end;

procedure TRwPath.Close;
begin
  RwCheck(RunewayPathClose(FHandle));
end;

procedure TRwPath.SetTolerance(Tolerance: Double);
begin
  RwCheck(RunewayPathSetTolerance(FHandle, Tolerance));
end;

function TRwPath.Length: Double;
begin
  RwCheck(RunewayPathLength(FHandle, Result));
end;

function TRwPath.Bounds: TRwBounds;
begin
  RwCheck(RunewayPathBounds(FHandle, Result));
end;

function TRwPath.IsClosed: Boolean;
var
  Closed: Int32;
begin
  RwCheck(RunewayPathIsClosed(FHandle, Closed));
  Result := Closed <> 0;
end;

function TRwPath.SampleAt(Distance: Double): TRwPathSample;
begin
  RwCheck(RunewayPathSampleAt(FHandle, Distance, Result));
end;

{ TRwLayout }

constructor TRwLayout.Create(DC: HDC; Path: TRwPath; const Text: UnicodeString);
begin
  Create(DC, Path, Text, RwLayoutOptions);
end;

constructor TRwLayout.Create(DC: HDC; Path: TRwPath; const Text: UnicodeString; const Options: TRwLayoutOptions);
var
  PathHandle: PRwPath;
begin
  inherited Create;
  PathHandle := nil;
  if Path <> nil then
    PathHandle := Path.Handle;
  RwCheck(RunewayLayoutCreate(DC, PathHandle, PWideChar(Text), System.Length(Text), @Options, FHandle));
end;

destructor TRwLayout.Destroy;
begin
  RunewayLayoutFree(FHandle);
  FHandle := nil;
  inherited;
end;

function TRwLayout.ClusterCount: Int32;
begin
  RwCheck(RunewayLayoutClusterCount(FHandle, Result));
end;

{ The two-call pattern: asked with no room, the layout answers the count
  (RW_RESULT_MORE_DATA when there is any); then the array of that size. A
  layout never changes, so the second call finds the count it was told. }
procedure CheckCount(Code: Int32);
begin
  if Code <> RW_RESULT_MORE_DATA then
    RwCheck(Code);
end;

function TRwLayout.Clusters: TRwClusters;
var
  Needed: Int32;
begin
  Result := nil;
  CheckCount(RunewayLayoutClusters(FHandle, nil, 0, Needed));
  SetLength(Result, Needed);
  if Needed > 0 then
    RwCheck(RunewayLayoutClusters(FHandle, @Result[0], Needed, Needed));
end;

function TRwLayout.Glyphs: TRwGlyphs;
var
  Needed: Int32;
begin
  Result := nil;
  CheckCount(RunewayLayoutGlyphs(FHandle, nil, 0, Needed));
  SetLength(Result, Needed);
  if Needed > 0 then
    RwCheck(RunewayLayoutGlyphs(FHandle, @Result[0], Needed, Needed));
end;

function TRwLayout.Info: TRwLayoutInfo;
begin
  FillChar(Result, SizeOf(Result), 0);
  Result.size := SizeOf(Result);
  RwCheck(RunewayLayoutInfo(FHandle, Result));
end;

function TRwLayout.Width: Double;
begin
  RwCheck(RunewayLayoutWidth(FHandle, Result));
end;

function TRwLayout.HitTest(X, Y: Double): Int32;
begin
  RwCheck(RunewayLayoutHitTest(FHandle, X, Y, Result));
end;

function TRwLayout.Bounds: TRwBounds;
begin
  RwCheck(RunewayLayoutBounds(FHandle, Result));
end;

procedure TRwLayout.Draw(DC: HDC; DX, DY: Double; Color: COLORREF);
begin
  RwCheck(RunewayLayoutDraw(FHandle, DC, DX, DY, Color));
end;

procedure TRwLayout.DrawHalo(DC: HDC; DX, DY, Width: Double; Color: COLORREF);
begin
  RwCheck(RunewayLayoutDrawHalo(FHandle, DC, DX, DY, Width, Color));
end;

function TRwLayout.Region(DC: HDC; DX, DY: Double; Flags: Int32): HRGN;
begin
  Result := 0;
  RwCheck(RunewayLayoutRegion(FHandle, DC, DX, DY, Flags, @Result));
end;

end.
