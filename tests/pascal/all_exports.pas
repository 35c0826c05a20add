{ Takes the address of every function of the unit rwlib100, so that the
  program's import table names every export the unit binds: a test sets it
  against the DLL's export table (check_unit_imports.cmake), for win64 and
  for i386-win32 (the decorated names). Run, it also lets the loader
  resolve every one of them. }
program all_exports;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}
{$APPTYPE CONSOLE}

uses
  rwlib100;

var
  Entries: array of Pointer;
  I, Bound: Integer;

procedure Add(Entry: Pointer);
begin
  SetLength(Entries, Length(Entries) + 1);
  Entries[High(Entries)] := Entry;
end;

begin
  Add(@RunewayByLine);
  Add(@RunewayByCircle);
  Add(@RunewayByCurve);
  Add(@RunewayByLineW);
  Add(@RunewayByCircleW);
  Add(@RunewayByCurveW);
  Add(@RunewayPathCreate);
  Add(@RunewayPathFree);
  Add(@RunewayPathMoveTo);
  Add(@RunewayPathLineTo);
  Add(@RunewayPathQuadTo);
  Add(@RunewayPathCubicTo);
  Add(@RunewayPathArcTo);
  Add(@RunewayPathClose);
  Add(@RunewayPathSetTolerance);
  Add(@RunewayPathFromSvg);
  Add(@RunewayPathFromDC);
  Add(@RunewayPathFromKnots);
  Add(@RunewayPathLength);
  Add(@RunewayPathBounds);
  Add(@RunewayPathIsClosed);
  Add(@RunewayPathSampleAt);
  Add(@RunewayLayoutCreate);
  Add(@RunewayLayoutFree);
  Add(@RunewayLayoutClusterCount);
  Add(@RunewayLayoutClusters);
  Add(@RunewayLayoutGlyphs);
  Add(@RunewayLayoutInfo);
  Add(@RunewayLayoutWidth);
  Add(@RunewayLayoutHitTest);
  Add(@RunewayLayoutBounds);
  Add(@RunewayLayoutDraw);
  Add(@RunewayLayoutRegion);
  Add(@RunewayAPIVersion);
  Add(@SetErrorHandler);
  Add(@GetServer);
  Bound := 0;
  for I := 0 to High(Entries) do
    if Entries[I] <> nil then
      Inc(Bound);
  if Bound = Length(Entries) then
    WriteLn('every one of ', Length(Entries), ' exports bound')
  else
  begin
    WriteLn(Length(Entries) - Bound, ' of ', Length(Entries), ' exports not bound');
    ExitCode := 1;
  end;
end.
