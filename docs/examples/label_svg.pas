{ Paths and layouts from Pascal (pascal/rwlib100objects.pas): a hill's name
  laid along SVG path data, its clusters and a hit-test printed, drawn into a
  DIB and checked for ink. Built for win64 and i386-win32 by the tests
  (tests/pascal), and run where the machine runs the build. }
program label_svg;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$H+}
{$ENDIF}
{$APPTYPE CONSOLE}

uses
  Windows, SysUtils, rwlib100, rwlib100objects;

const
  PictureWidth = 400;
  PictureHeight = 240;
  Ink = $008C2814; { RGB(20, 40, 140) as a COLORREF }
  Outline = 'M 20 220 C 100 40, 300 40, 380 220';

type
  TPixels = array[0..PictureWidth * PictureHeight - 1] of DWORD;
  PPixels = ^TPixels;

{ Pixels of exactly the ink's colour: inside the box, and outside it. }
procedure CountInk(Pixels: PPixels; const Box: TRect; out Inside, Outside: Integer);
var
  X, Y: Integer;
begin
  Inside := 0;
  Outside := 0;
  for Y := 0 to PictureHeight - 1 do
    for X := 0 to PictureWidth - 1 do
      if Pixels^[Y * PictureWidth + X] and $FFFFFF = $14288C then
        if (X >= Box.Left) and (X < Box.Right) and (Y >= Box.Top) and (Y < Box.Bottom) then
          Inc(Inside)
        else
          Inc(Outside);
end;

function Run(DC: HDC; Pixels: PPixels): Boolean;
var
  Path: TRwPath;
  Layout: TRwLayout;
  Options: TRwLayoutOptions;
  Clusters: TRwClusters;
  I, Hit, Inside, Outside: Integer;
  X, Y: Double;
  Region: HRGN;
  Box: TRect;
begin
  { Bad path data raises ERwError with the result code and the offset. }
  try
    TRwPath.CreateFromSvg('M 20 220 C 100 40, 300 x').Free;
  except
    on E: ERwError do
      WriteLn('bad path data: ', E.Message, ' (result ', E.Code, ')');
  end;

  Layout := nil;
  Path := TRwPath.CreateFromSvg(Outline);
  try
    { Centred on the slope's top, 6 units above it, turned with it. }
    Options := RwLayoutOptions;
    Options.startOffset := Path.Length / 2;
    Options.textAlign := TXT_AL_CENTER;
    Options.charAlign := CH_AL_BASELINE;
    Options.orientation := CO_DIR_ORT;
    Options.offset := 6;
    Options.letterSpacing := 1;
    Layout := TRwLayout.Create(DC, Path, 'Gr'#$00FC'ner H'#$00FC'gel', Options);
  finally
    Path.Free; { the layout does not need it }
  end;

  try
    Clusters := Layout.Clusters;
    for I := 0 to High(Clusters) do
      with Clusters[I] do
        WriteLn(Format('cluster %d: text %d+%d at (%.1f, %.1f), %.1f degrees',
          [I, textStart, textLength, origin.x, origin.y, angle]));

    { The centre of the H's cell is where the hit-test finds it. }
    X := (Clusters[7].cell[0].x + Clusters[7].cell[2].x) / 2;
    Y := (Clusters[7].cell[0].y + Clusters[7].cell[2].y) / 2;
    Hit := Layout.HitTest(X, Y);
    WriteLn(Format('under (%.1f, %.1f): cluster %d', [X, Y, Hit]));

    PatBlt(DC, 0, 0, PictureWidth, PictureHeight, WHITENESS);
    Layout.Draw(DC, 0, 0, Ink);
    GdiFlush;

    { Ink, all of it inside the box of the region the layout covers. }
    Region := Layout.Region(DC, 0, 0);
    GetRgnBox(Region, Box);
    DeleteObject(Region);
    CountInk(Pixels, Box, Inside, Outside);
    WriteLn(Format('ink: %d pixels inside the region box (%d, %d)-(%d, %d), %d outside',
      [Inside, Box.Left, Box.Top, Box.Right, Box.Bottom, Outside]));
    Result := (Hit = 7) and (Inside > 200) and (Outside = 0);
  finally
    Layout.Free;
  end;
end;

var
  Info: TBitmapInfo;
  DC: HDC;
  Bitmap, Font: HGDIOBJ;
  OldBitmap, OldFont: HGDIOBJ;
  Bits: Pointer;
  Passed: Boolean;
begin
  WriteLn('rwlib100 ', RunewayAPIVersion, ', ', SizeOf(Pointer) * 8, '-bit');
  FillChar(Info, SizeOf(Info), 0);
  Info.bmiHeader.biSize := SizeOf(Info.bmiHeader);
  Info.bmiHeader.biWidth := PictureWidth;
  Info.bmiHeader.biHeight := -PictureHeight; { top-down }
  Info.bmiHeader.biPlanes := 1;
  Info.bmiHeader.biBitCount := 32;
  DC := CreateCompatibleDC(0);
  Bits := nil;
  Bitmap := CreateDIBSection(DC, Info, DIB_RGB_COLORS, Bits, 0, 0);
  OldBitmap := SelectObject(DC, Bitmap);
  Font := CreateFontW(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, 'DejaVu Sans');
  OldFont := SelectObject(DC, Font);
  try
    try
      Passed := Run(DC, PPixels(Bits));
    except
      on E: Exception do
      begin
        WriteLn('failed: ', E.Message);
        Passed := False;
      end;
    end;
  finally
    SelectObject(DC, OldFont);
    DeleteObject(Font);
    SelectObject(DC, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  end;
  if Passed then
    WriteLn('label on a path: ok')
  else
  begin
    WriteLn('label on a path: FAILED');
    ExitCode := 1;
  end;
end.
