// The registered server from a script (run with cscript after
// "regsvr32 rwlib100.dll"). A script reaches the object through IDispatch,
// which only creates it: drawing goes through the vtable interfaces.
var server = new ActiveXObject("RW_Server.RunewayServer");
WScript.Echo("created RW_Server.RunewayServer: " + (typeof server));
