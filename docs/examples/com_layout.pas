{ The COM server from Pascal (ComObj, late binding): a path from SVG path
  data, a text laid along it, a hit-test and a saved picture, and a refusal
  read from the exception. Run after "regsvr32 rwlib100.dll":
  com_layout [picture.png]. Built for win64 and i386-win32 by the tests
  (tests/pascal). }
program com_layout;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$H+}
{$ENDIF}
{$APPTYPE CONSOLE}

uses
  Windows, SysUtils, Variants, ActiveX, ComObj;

const
  Text = 'Gr'#$00FC#$00DF'e, '#$043C#$0438#$0440;

function Run(const Picture: UnicodeString): Boolean;
var
  Path, Layout: OleVariant;
  I, Wanted, Hit: Integer;
  A, X, Y: Double;
begin
  Path := CreateOleObject('RW_Server.RunewayPath');
  Path.SetSvg(WideString('M 30 170 C 110 40, 250 40, 330 130 S 440 200, 470 90'));
  WriteLn(Format('path: length %.1f, closed %s', [Double(Path.Length), BoolToStr(Path.IsClosed, True)]));

  Layout := CreateOleObject('RW_Server.RunewayLayout');
  Layout.FaceName := WideString('Arial');
  Layout.PointSize := 20;
  Layout.TextAlign := 1; { centred on StartOffset, the middle of the path }
  Layout.StartOffset := Path.Length / 2;
  Layout.LayText(WideString(Text), Path);
  WriteLn(Format('laid %d clusters, %.1f long', [Integer(Layout.ClusterCount), Double(Layout.Width)]));

  Layout.SaveImage(WideString(Picture), 500, 220);
  WriteLn('saved ', Picture);

  { A point inside the cell of the cluster holding the Cyrillic letter: half
    its advance along its baseline, then a little towards its top. }
  Wanted := Pos(#$043C, UnicodeString(Text)) - 1;
  Hit := -2;
  for I := 0 to Layout.ClusterCount - 1 do
    if Layout.TextStart(I) = Wanted then
    begin
      A := Layout.ClusterAngle(I) * Pi / 180;
      X := Layout.ClusterX(I) + Layout.Advance(I) / 2 * Cos(A) - 6 * Sin(A);
      Y := Layout.ClusterY(I) - Layout.Advance(I) / 2 * Sin(A) - 6 * Cos(A);
      Hit := Layout.HitTest(X, Y);
      WriteLn(Format('under (%.1f, %.1f): cluster %d, text starting at %d (wanted %d)',
        [X, Y, Hit, Integer(Layout.TextStart(Hit)), Wanted]));
    end;

  { Failures come back as exceptions with the description the server gave. }
  try
    Path.SetSvg(WideString('M 10 10 L 20'));
    WriteLn('not refused');
    Result := False;
  except
    on E: EOleException do
    begin
      WriteLn(Format('refused: %s (0x%.8x)', [E.Message, E.ErrorCode]));
      Result := (Hit >= 0) and (Layout.TextStart(Hit) = Wanted);
    end;
  end;
end;

var
  Passed: Boolean;
  Picture: UnicodeString;
begin
  Picture := 'layout.png';
  if ParamCount > 0 then
    Picture := UnicodeString(ParamStr(1));
  CoInitialize(nil);
  try
    Passed := Run(Picture);
  except
    on E: Exception do
    begin
      WriteLn('failed: ', E.ClassName, ': ', E.Message);
      Passed := False;
    end;
  end;
  CoUninitialize;
  if Passed then
    WriteLn('COM from Pascal: ok')
  else
  begin
    WriteLn('COM from Pascal: FAILED');
    ExitCode := 1;
  end;
end.
